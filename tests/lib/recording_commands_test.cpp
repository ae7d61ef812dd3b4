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
  RecordingCommands() { app.manage(state); }
  ~RecordingCommands() {
    (void)test::call(app, "stop_macro");
    (void)test::call(app, "stop_recording");
    // Lets the run reach its next stop check before the backend goes.
    for (int i = 0; i < 200 && state->current_macro_id.copy(); ++i) {
      std::this_thread::sleep_for(5ms);
    }
  }
};

platform::HookEvent key(std::uint32_t vk) {
  platform::HookEvent e;
  e.kind = platform::HookEvent::Kind::KeyDown;
  e.vk = vk;
  return e;
}

TEST(RecordingCommands, StartRecordStopReturnsTheStepsAsJson) {
  RecordingCommands f;
  auto a = test::call(f.app, "start_recording");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, "null");
  ASSERT_TRUE(f.backend.fake_hooks().wait_started(1, 5s));
  f.backend.fake_hooks().inject(key(0x41));
  f.backend.fake_hooks().wait_delivered();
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
  f.backend.fake_hooks().inject(key(0x41));
  f.backend.fake_hooks().wait_delivered();
  auto again = test::call(f.app, "start_recording");
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.text, "Already recording");
  EXPECT_EQ(f.state->recorded_steps.copy().size(), 1u);
  EXPECT_EQ(f.backend.fake_hooks().listening(), 1);
  (void)test::call(f.app, "stop_recording");
}

TEST(RecordingCommands, RecordingAndPlaybackRunSideBySide) {
  RecordingCommands f;
  ASSERT_TRUE(test::call(f.app, "start_macro", json::Object{{"id", "slow"}}).ok);
  auto a = test::call(f.app, "start_recording");
  ASSERT_TRUE(a.ok) << a.text;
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
