#include <gtest/gtest.h>

#include <thread>

#include "call_helper.h"
#include "engine/app_state.h"
#include "platform/fake/fake_backend.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

model::MacroProfile slow_profile() {
  model::MacroProfile p;
  p.id = "slow";
  p.name = "Slow";
  p.loop_count = 0;
  p.steps = {{"s", model::Delay{50}, true, ""}};
  return p;
}

struct RecordingCommands {
  platform::fake::FakeBackend& backend = platform::fake::install_fake_backend();
  shell::AppHandle app = shell::AppHandle::create();
  std::shared_ptr<engine::AppState> state =
      engine::AppState::with_profiles({{"slow", slow_profile()}});
  // Taken before any recording starts; see key().
  std::chrono::steady_clock::time_point before_start = std::chrono::steady_clock::now();
  RecordingCommands() { app.manage(state); }
  ~RecordingCommands() {
    (void)test::call(app, "stop_macro");
    (void)test::call(app, "stop_recording");
    // The listener and the run must be done with the backend before the next test
    // replaces it; tests that record wait for their listener to start, so it counts.
    EXPECT_TRUE(backend.fake_hooks().wait_listening(0, 5s));
    for (int i = 0; i < 200 && state->current_macro_id.copy(); ++i) {
      std::this_thread::sleep_for(5ms);
    }
  }

  // A key press stamped with a moment before the recording began. Unstamped, the gap
  // from the listener's start would run on the real clock, and a busy machine would
  // put a Delay step before the key.
  platform::HookEvent key(std::uint32_t vk) const {
    platform::HookEvent e;
    e.kind = platform::HookEvent::Kind::KeyDown;
    e.vk = vk;
    e.at = before_start;
    return e;
  }
  void press(std::uint32_t vk) {
    backend.fake_hooks().inject(key(vk));
    backend.fake_hooks().wait_delivered();
  }
};

model::MacroStep key_step(const model::MacroStep& recorded, std::string key) {
  return {recorded.id, model::KeyPress{std::move(key)}, true, ""};
}

TEST(RecordingCommands, StartRecordStopReturnsTheStepsAsJson) {
  RecordingCommands f;
  auto a = test::call(f.app, "start_recording");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, "null");
  ASSERT_TRUE(f.backend.fake_hooks().wait_started(1, 5s));
  f.press(0x41);
  EXPECT_NE(test::call(f.app, "get_status").text.find("\"recording\":true"), std::string::npos);
  auto stopped = test::call(f.app, "stop_recording");
  ASSERT_TRUE(stopped.ok);
  const auto steps = f.state->recorded_steps.copy();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(stopped.text,
            "[{\"id\":\"" + steps[0].id +
                "\",\"action\":{\"type\":\"KeyPress\",\"data\":{\"key\":\"a\"}},\"enabled\":true,"
                "\"comment\":\"\"}]");
}

TEST(RecordingCommands, ASecondStartIsRefusedAndKeepsTheSteps) {
  RecordingCommands f;
  ASSERT_TRUE(test::call(f.app, "start_recording").ok);
  ASSERT_TRUE(f.backend.fake_hooks().wait_started(1, 5s));
  f.press(0x41);
  const auto before = f.state->recorded_steps.copy();
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0], key_step(before[0], "a"));
  auto again = test::call(f.app, "start_recording");
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.text, "Already recording");
  EXPECT_EQ(f.state->recorded_steps.copy(), before);
  // The recording under way goes on with the same listener.
  f.press(0x42);
  EXPECT_EQ(f.backend.fake_hooks().listening(), 1);
  const auto steps = f.state->recorded_steps.copy();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps, (std::vector<model::MacroStep>{before[0], key_step(steps[1], "b")}));
}

TEST(RecordingCommands, RecordingAndPlaybackRunSideBySide) {
  RecordingCommands f;
  ASSERT_TRUE(test::call(f.app, "start_macro", json::Object{{"id", "slow"}}).ok);
  auto a = test::call(f.app, "start_recording");
  ASSERT_TRUE(a.ok) << a.text;
  ASSERT_TRUE(f.backend.fake_hooks().wait_started(1, 5s));
  auto status = test::call(f.app, "get_status");
  EXPECT_NE(status.text.find("\"running\":true"), std::string::npos) << status.text;
  EXPECT_NE(status.text.find("\"recording\":true"), std::string::npos) << status.text;

  // Stopping the run leaves the recording alone, and a new run may start under it.
  ASSERT_TRUE(test::call(f.app, "stop_macro").ok);
  EXPECT_TRUE(f.state->flags->recording);
  for (int i = 0; i < 200 && f.state->current_macro_id.copy(); ++i) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(test::call(f.app, "start_macro", json::Object{{"id", "slow"}}).ok);
  EXPECT_TRUE(f.state->flags->recording);
  ASSERT_TRUE(test::call(f.app, "stop_recording").ok);
  EXPECT_TRUE(f.state->flags->running);
}

TEST(RecordingCommands, StopWithoutARecordingIsAnEmptyList) {
  RecordingCommands f;
  auto a = test::call(f.app, "stop_recording");
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.text, "[]");
}

}  // namespace
}  // namespace quillon
