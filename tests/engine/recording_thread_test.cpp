#include <gtest/gtest.h>

#include "engine/recording.h"
#include "platform/fake/fake_backend.h"
#include "recording_fixture.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using test::key_press;

struct Recorder {
  platform::fake::FakeBackend& backend = platform::fake::install_fake_backend();
  std::shared_ptr<engine::AppState> state = engine::AppState::with_profiles({});

  int starts = 0;
  // Returns once the new listener listens; an earlier one may still be winding down.
  void start() {
    engine::start_recording_core(state);
    ASSERT_TRUE(backend.fake_hooks().wait_started(++starts, 5s));
  }
  void inject(const platform::HookEvent& e) {
    backend.fake_hooks().inject(e);
    backend.fake_hooks().wait_delivered();
  }
};

std::vector<std::string> keys(const std::vector<model::MacroStep>& steps) {
  std::vector<std::string> out;
  for (const auto& s : steps) {
    if (const auto* k = std::get_if<model::KeyPress>(&s.action)) out.push_back(k->key);
  }
  return out;
}

TEST(Recording, StartListensAndStopReturnsTheStepsAndEndsTheListener) {
  Recorder r;
  r.start();
  EXPECT_TRUE(r.state->flags->recording);
  r.inject(key_press(0x41));
  r.inject(key_press(0x31));
  const auto steps = engine::stop_recording_core(*r.state);
  EXPECT_FALSE(r.state->flags->recording);
  EXPECT_EQ(keys(steps), (std::vector<std::string>{"a", "1"}));
  EXPECT_TRUE(r.backend.fake_hooks().wait_listening(0, 5s));
  EXPECT_FALSE(r.state->recording_stop_sender.with([](auto& s) { return s.has_value(); }));
}

TEST(Recording, TheFirstDelayRunsFromTheListenersStart) {
  Recorder r;
  auto clock = std::make_shared<test::ManualClock>();
  engine::start_recording_core(r.state, [clock] { return clock->now; });
  ASSERT_TRUE(r.backend.fake_hooks().wait_started(1, 5s));
  r.backend.fake_input().set_pointer({40, 30});
  clock->advance(1500ms);
  r.inject(test::button_press(platform::HookEvent::Button::Left));
  std::vector<model::ActionType> actions;
  for (const auto& s : engine::stop_recording_core(*r.state)) actions.push_back(s.action);
  EXPECT_EQ(actions, (std::vector<model::ActionType>{
                         model::Delay{1500}, model::MouseClick{40, 30, model::MouseButton::Left}}));
}

TEST(Recording, TwoRecordingsInARowRecordEveryEventOnce) {
  Recorder r;
  r.start();
  r.inject(key_press(0x41));
  EXPECT_EQ(keys(engine::stop_recording_core(*r.state)), (std::vector<std::string>{"a"}));
  // No wait for the first listener to end: even while it winds down, the second
  // recording must see each event once.
  r.start();
  for (std::uint32_t vk = 0x42; vk < 0x42 + 5; ++vk) r.inject(key_press(vk));
  EXPECT_EQ(keys(engine::stop_recording_core(*r.state)),
            (std::vector<std::string>{"b", "c", "d", "e", "f"}));
  EXPECT_TRUE(r.backend.fake_hooks().wait_listening(0, 5s));
}

TEST(Recording, ARestartWithoutAStopEndsTheEarlierListener) {
  Recorder r;
  r.start();
  r.inject(key_press(0x41));
  r.start();
  // The earlier sender was dropped, so only one listener stays.
  EXPECT_TRUE(r.backend.fake_hooks().wait_listening(1, 5s));
  r.inject(key_press(0x42));
  EXPECT_EQ(r.backend.fake_hooks().listening(), 1);
  EXPECT_EQ(keys(engine::stop_recording_core(*r.state)), (std::vector<std::string>{"b"}));
}

TEST(Recording, StopWithoutARecordingReturnsTheLastStepsAgain) {
  Recorder r;
  EXPECT_TRUE(engine::stop_recording_core(*r.state).empty());
  r.start();
  r.inject(key_press(0x41));
  const auto first = engine::stop_recording_core(*r.state);
  EXPECT_EQ(engine::stop_recording_core(*r.state), first);
  // The next start empties them.
  r.start();
  EXPECT_TRUE(engine::stop_recording_core(*r.state).empty());
}

TEST(Recording, EventsWhileNotRecordingReachNoCallback) {
  Recorder r;
  r.start();
  r.inject(key_press(0x41));
  const auto steps = engine::stop_recording_core(*r.state);
  ASSERT_TRUE(r.backend.fake_hooks().wait_listening(0, 5s));
  r.inject(key_press(0x42));
  r.inject(test::move_to(1, 2));
  EXPECT_EQ(r.state->recorded_steps.copy(), steps);
  EXPECT_FALSE(r.state->flags->recording);
}

TEST(Recording, AListenerThatCannotInstallCapturesNothingAndRecordingStaysSet) {
  Recorder r;
  r.backend.fake_hooks().set_install_failure("no hooks");
  engine::start_recording_core(r.state);
  ASSERT_TRUE(r.backend.fake_hooks().wait_refused(1, 5s));
  EXPECT_EQ(r.backend.fake_hooks().listening(), 0);
  EXPECT_TRUE(r.state->flags->recording);
  EXPECT_TRUE(engine::stop_recording_core(*r.state).empty());
  EXPECT_FALSE(r.state->flags->recording);
}

}  // namespace
}  // namespace quillon
