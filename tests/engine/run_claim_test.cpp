#include "engine/run_claim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace quillon::engine {
namespace {

using namespace std::chrono_literals;

TEST(RunClaim, ClaimStopAndRelease) {
  auto state = AppState::with_profiles({});
  auto [sender, receiver] = make_stop_signal();
  auto generation = claim_run(*state, std::move(sender), "a");
  ASSERT_TRUE(generation.has_value());
  EXPECT_TRUE(state->flags->running.load());
  EXPECT_EQ(state->current_macro_id.copy(), "a");

  auto [other, other_receiver] = make_stop_signal();
  EXPECT_FALSE(claim_run(*state, std::move(other), "b").has_value());
  EXPECT_EQ(state->current_macro_id.copy(), "a");
  EXPECT_EQ(other_receiver.state(), StopState::Dropped);

  stop_run(*state);
  EXPECT_FALSE(state->flags->running.load());
  EXPECT_TRUE(receiver.fired());
  EXPECT_TRUE(release_run(*state, *generation));
  clear_current_macro(*state, *generation);
  EXPECT_EQ(state->current_macro_id.copy(), std::nullopt);
}

// A run held at the gate (paused set) is stopped; maybe a newer run starts and holds
// itself; then the old run writes paused. Only a run that is still the newest may.
struct PauseCase {
  const char* name;
  bool newer_started;
  bool newer_paused;
  bool old_writes;
  bool written;
  bool paused_after;
};

class PauseOwner : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseOwner, OnlyTheNewestRunWritesPaused) {
  const PauseCase& c = GetParam();
  auto state = AppState::with_profiles({});
  auto [sender, receiver] = make_stop_signal();
  const auto old_run = claim_run(*state, std::move(sender), "old");
  ASSERT_TRUE(old_run.has_value());
  ASSERT_TRUE(set_paused(*state, *old_run, true));
  stop_run(*state);
  if (c.newer_started) {
    auto [next, next_receiver] = make_stop_signal();
    const auto new_run = claim_run(*state, std::move(next), "new");
    ASSERT_TRUE(new_run.has_value());
    if (c.newer_paused) {
      ASSERT_TRUE(set_paused(*state, *new_run, true));
    }
  }
  EXPECT_EQ(set_paused(*state, *old_run, c.old_writes), c.written);
  EXPECT_EQ(state->flags->paused.load(), c.paused_after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PauseOwner,
    ::testing::Values(PauseCase{"NoNewerRunClears", false, false, false, true, false},
                      PauseCase{"NewerUngatedRunStartsUnpaused", true, false, false, false, false},
                      PauseCase{"NewerHeldRunStaysPaused", true, true, false, false, true},
                      PauseCase{"SupersededRunCannotPause", true, false, true, false, false}),
    [](const auto& info) { return info.param.name; });

// A start that reaches the sender's lock while a stop is on its way must not take
// the run over: the old run would lose its signal unfired and the stop would hit the
// new run instead, leaving two runs or none where one was meant.
TEST(RunClaim, AStartRacingAStopNeverLeavesTheOldRunUnstopped) {
  for (int round = 0; round < 10; ++round) {
    auto state = AppState::with_profiles({});
    auto [old_sender, old_receiver] = make_stop_signal();
    ASSERT_TRUE(claim_run(*state, std::move(old_sender), "old").has_value());

    // Holds the lock so that the start queues on it first, then the stop.
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&] {
      state->stop_sender.with([&](std::optional<StopSender>&) {
        held.set_value();
        release.get_future().wait();
      });
    });
    held.get_future().wait();

    auto next = make_stop_signal();
    StopReceiver& new_receiver = next.second;
    std::optional<std::uint64_t> claimed;
    std::thread starter([&] { claimed = claim_run(*state, std::move(next.first), "new"); });
    std::this_thread::sleep_for(10ms);
    std::thread stopper([&] { stop_run(*state); });
    std::this_thread::sleep_for(10ms);
    release.set_value();
    holder.join();
    starter.join();
    stopper.join();

    EXPECT_TRUE(old_receiver.fired()) << round;
    // A start that won came after the stop, so that stop isn't its own.
    if (claimed) {
      EXPECT_EQ(new_receiver.state(), StopState::Pending) << round;
    }
  }
}

}  // namespace
}  // namespace quillon::engine
