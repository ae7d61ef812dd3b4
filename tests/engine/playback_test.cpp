#include "engine/playback.h"

#include <gtest/gtest.h>

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/thread_pool.hpp>
#include <future>
#include <thread>

#include "engine/run_claim.h"
#include "event_log.h"
#include "platform/fake/fake_backend.h"
#include "window/background_step.h"

namespace quillon::engine {
namespace {

using namespace std::chrono_literals;
using Kind = platform::fake::InputCall::Kind;
using Lines = std::vector<std::string>;

model::MacroStep step(model::ActionType action, bool enabled = true) {
  return {"s", std::move(action), enabled, ""};
}
model::MacroStep move(std::int32_t x) {
  return step(model::MouseMove{x, 0});
}

model::MacroProfile profile(std::vector<model::MacroStep> steps, std::uint32_t loop_count = 1) {
  model::MacroProfile p;
  p.id = "p1";
  p.name = "P";
  p.steps = std::move(steps);
  p.loop_count = loop_count;
  return p;
}

// Plays profiles the way start_macro does: claimed state, a detached task on a pool.
class Playback : public ::testing::Test {
 protected:
  void SetUp() override { fake_ = &platform::fake::install_fake_backend(); }
  void TearDown() override {
    stop_run(*state_);
    pool_.join();
  }

  std::shared_ptr<test::EventLog> start(model::MacroProfile p) {
    auto log = std::make_shared<test::EventLog>();
    auto [sender, receiver] = make_stop_signal();
    auto generation = claim_run(*state_, std::move(sender), p.id);
    EXPECT_TRUE(generation.has_value());
    PlaybackRun run{std::move(p), state_->flags, std::move(receiver), log, state_, *generation};
    auto done = std::make_shared<std::promise<void>>();
    finished_ = done->get_future().share();
    asio::co_spawn(pool_, playback_task(std::move(run)),
                   [done](const std::exception_ptr&) { done->set_value(); });
    return log;
  }
  // Plays to the end and returns "event:payload" lines.
  Lines play(model::MacroProfile p) {
    auto log = start(std::move(p));
    EXPECT_EQ(finished_.wait_for(10s), std::future_status::ready);
    return log->lines();
  }
  // The x of every synthetic move, in order.
  std::vector<std::int32_t> moved_x() const {
    std::vector<std::int32_t> out;
    for (const auto& c : fake_->fake_input().calls()) {
      if (c.kind == Kind::Move) out.push_back(c.point.x);
    }
    return out;
  }
  std::optional<std::string> current_id() { return state_->current_macro_id.copy(); }
  bool sender_stored() {
    return state_->stop_sender.with([](std::optional<StopSender>& s) { return s.has_value(); });
  }

  platform::fake::FakeBackend* fake_ = nullptr;
  std::shared_future<void> finished_;  // of the task started last
  std::shared_ptr<AppState> state_ = AppState::with_profiles({});
  asio::thread_pool pool_{2};
};

TEST_F(Playback, PassesRepeatTheStepsInOrder) {
  const Lines lines = play(profile({move(1), move(2)}, 3));
  EXPECT_EQ(lines, (Lines{"macro_step:0", "macro_step:1", "macro_step:0", "macro_step:1",
                          "macro_step:0", "macro_step:1", "macro_stopped:null"}));
  EXPECT_EQ(moved_x(), (std::vector<std::int32_t>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(state_->flags->current_step.load(), 1U);
  EXPECT_FALSE(state_->flags->running.load());
  EXPECT_EQ(current_id(), std::nullopt);
  EXPECT_FALSE(sender_stored());
}

TEST_F(Playback, LoopCountZeroRunsUntilStopped) {
  auto log = start(profile({move(1)}, 0));
  ASSERT_TRUE(log->wait_for("macro_step", 50));
  EXPECT_FALSE(log->wait_for("macro_stopped", 1, 50ms));
  stop_run(*state_);
  ASSERT_TRUE(log->wait_for("macro_stopped"));
  const auto lines = log->lines();
  EXPECT_EQ(lines.back(), "macro_stopped:null");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "macro_stopped:null"), 1);
}

TEST_F(Playback, EmptyEndlessProfileCanBeStopped) {
  auto p = profile({}, 0);
  p.target_window = "Nowhere";
  auto log = start(p);
  ASSERT_TRUE(log->wait_for("window_not_found"));
  std::this_thread::sleep_for(30ms);
  stop_run(*state_);
  ASSERT_TRUE(log->wait_for("macro_stopped"));
  EXPECT_EQ(log->lines(), (Lines{"window_not_found:\"Nowhere\"", "macro_stopped:null"}));
}

TEST_F(Playback, EmptyTargetIsNoTarget) {
  fake_->fake_desktop().set_windows({{7, u"Anything", 1, true, {}}});
  auto p = profile({move(4)}, 2);
  p.target_window = "";
  EXPECT_EQ(play(p), (Lines{"macro_step:0", "macro_step:0", "macro_stopped:null"}));
  EXPECT_EQ(moved_x().size(), 2U);
  EXPECT_TRUE(fake_->fake_desktop().posted().empty());
}

TEST_F(Playback, TargetMissingThenPresent) {
  auto p = profile({move(9), step(model::Delay{200})}, 2);
  p.target_window = "game";
  p.background_mode = true;
  auto log = start(p);
  ASSERT_TRUE(log->wait_for("macro_step", 1));
  fake_->fake_desktop().set_windows({{42, u"My GAME", 1, true, {100, 100}}});
  ASSERT_TRUE(log->wait_for("macro_stopped"));
  EXPECT_EQ(log->lines(), (Lines{"window_not_found:\"game\"", "macro_step:0", "macro_step:1",
                                 "macro_step:0", "macro_step:1", "macro_stopped:null"}));
  // Pass 0 by synthetic input, pass 1 posted to the window found.
  EXPECT_EQ(moved_x(), (std::vector<std::int32_t>{9}));
  const auto posted = fake_->fake_desktop().posted();
  ASSERT_EQ(posted.size(), 1U);
  EXPECT_EQ(posted[0].window, 42U);
  EXPECT_EQ(posted[0].msg, window::kWmMouseMove);
}

TEST_F(Playback, FocusGateHoldsUntilTheTargetComesToTheFront) {
  auto p = profile({move(3)});
  p.target_window = "Editor";
  auto log = start(p);
  ASSERT_TRUE(log->wait_for("macro_paused"));
  EXPECT_TRUE(state_->flags->paused.load());
  std::this_thread::sleep_for(600ms);
  EXPECT_TRUE(moved_x().empty());
  // The window appears only now, so the pass that began without it stays on
  // synthetic input.
  fake_->fake_desktop().set_windows({{5, u"Text Editor", 1, true, {}}});
  fake_->fake_desktop().set_foreground(5);
  ASSERT_TRUE(log->wait_for("macro_stopped"));
  EXPECT_EQ(log->lines(), (Lines{"window_not_found:\"Editor\"", "macro_paused:null",
                                 "macro_resumed:null", "macro_step:0", "macro_stopped:null"}));
  EXPECT_FALSE(state_->flags->paused.load());
  const auto events = log->events();
  const auto calls = fake_->fake_input().calls();
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_GE(calls[0].at - events[2].at, 300ms);
}

TEST_F(Playback, StopWhileHeldEndsWithoutResuming) {
  auto p = profile({move(3)}, 0);
  p.target_window = "Editor";
  auto log = start(p);
  ASSERT_TRUE(log->wait_for("macro_paused"));
  stop_run(*state_);
  ASSERT_TRUE(log->wait_for("macro_stopped", 1, 2s));
  EXPECT_EQ(log->lines(),
            (Lines{"window_not_found:\"Editor\"", "macro_paused:null", "macro_stopped:null"}));
  EXPECT_FALSE(state_->flags->paused.load());
}

// A run held at the gate is stopped and, before its next poll, a newer run starts.
struct SupersedeCase {
  const char* name;
  bool newer_gated;
  const char* newer_first_event;
  bool paused_while_newer_runs;
};

class SupersededWhileHeld : public Playback, public ::testing::WithParamInterface<SupersedeCase> {};

TEST_P(SupersededWhileHeld, PausedIsTheNewerRuns) {
  const SupersedeCase& c = GetParam();
  auto held = profile({move(3)}, 0);
  held.target_window = "Editor";
  auto old_log = start(held);
  ASSERT_TRUE(old_log->wait_for("macro_paused"));
  stop_run(*state_);
  auto next = c.newer_gated ? held : profile({step(model::Delay{20})}, 0);
  next.id = "p2";
  auto new_log = start(next);
  ASSERT_TRUE(new_log->wait_for(c.newer_first_event));
  // The old run sees its stop at its next poll, within 500 ms.
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(old_log->lines(), (Lines{"window_not_found:\"Editor\"", "macro_paused:null"}));
  EXPECT_EQ(state_->flags->paused.load(), c.paused_while_newer_runs);
  stop_run(*state_);
  ASSERT_TRUE(new_log->wait_for("macro_stopped"));
  EXPECT_FALSE(state_->flags->paused.load());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SupersededWhileHeld,
    ::testing::Values(SupersedeCase{"NewerRunHeldToo", true, "macro_paused", true},
                      SupersedeCase{"NewerRunWithoutGate", false, "macro_step", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Playback, TargetInFrontCostsNothing) {
  fake_->fake_desktop().set_windows({{5, u"Other", 77, true, {}}});
  fake_->fake_desktop().set_process_name(77, u"editor.exe");
  fake_->fake_desktop().set_foreground(5);
  auto p = profile({move(1), move(2)});
  p.target_window = "Editor";
  // Found by its process name: posted, no gate.
  EXPECT_EQ(play(p), (Lines{"macro_step:0", "macro_step:1", "macro_stopped:null"}));
  EXPECT_EQ(fake_->fake_desktop().posted().size(), 2U);
}

TEST_F(Playback, DisabledStepsAreSkippedButStillGated) {
  auto p = profile({move(1), step(model::MouseMove{2, 0}, false), move(3)});
  EXPECT_EQ(play(p), (Lines{"macro_step:0", "macro_step:2", "macro_stopped:null"}));
  EXPECT_EQ(moved_x(), (std::vector<std::int32_t>{1, 3}));

  auto gated = profile({step(model::MouseMove{2, 0}, false)}, 0);
  gated.target_window = "Editor";
  state_->flags->current_step = 0;
  auto log = start(gated);
  ASSERT_TRUE(log->wait_for("macro_paused"));
  stop_run(*state_);
  ASSERT_TRUE(log->wait_for("macro_stopped"));
  EXPECT_EQ(state_->flags->current_step.load(), 0U);
}

struct LoopCase {
  const char* name;
  std::vector<model::MacroStep> steps;
  std::vector<std::int32_t> moves;
};

class Loops : public Playback, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, BodiesRepeat) {
  play(profile(GetParam().steps));
  EXPECT_EQ(moved_x(), GetParam().moves);
}

model::MacroStep loop(std::uint32_t count) {
  return step(model::LoopStart{count});
}
model::MacroStep end() {
  return step(model::LoopEnd{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Loops,
    ::testing::Values(LoopCase{"Three", {loop(3), move(1), end(), move(2)}, {1, 1, 1, 2}},
                      LoopCase{"ZeroIsOnce", {loop(0), move(1), end()}, {1}},
                      LoopCase{"OneIsOnce", {loop(1), move(1), end()}, {1}},
                      LoopCase{"Nested",
                               {loop(2), move(1), loop(3), move(2), end(), end()},
                               {1, 2, 2, 2, 1, 2, 2, 2}},
                      LoopCase{"UnmatchedEndIgnored", {end(), move(1), end(), move(2)}, {1, 2}},
                      LoopCase{"StartWithoutEnd", {move(1), loop(5), move(2)}, {1, 2}},
                      LoopCase{"DisabledEndTakesNoPart",
                               {loop(2), move(1), step(model::LoopEnd{}, false), end()},
                               {1, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Playback, LoopsRestartEachPass) {
  play(profile({loop(2), move(1), move(2)}, 2));
  EXPECT_EQ(moved_x(), (std::vector<std::int32_t>{1, 2, 1, 2}));
}

TEST_F(Playback, AFailingStepEndsTheRun) {
  fake_->fake_screens().set_display({0, 0, 32, 32, 1.0F});
  auto p = profile({step(model::WaitForPixel{10, 20, "zzz", 0}), move(1)}, 3);
  EXPECT_EQ(play(p), (Lines{"macro_step:0", "macro_error:\"Timeout waiting for pixel at (10,20)\"",
                            "macro_stopped:null"}));
  EXPECT_TRUE(moved_x().empty());
  EXPECT_FALSE(state_->flags->running.load());
}

TEST_F(Playback, StopDuringADelayEndsAfterIt) {
  auto log = start(profile({step(model::Delay{300}), move(1)}));
  ASSERT_TRUE(log->wait_for("macro_step"));
  stop_run(*state_);
  ASSERT_TRUE(log->wait_for("macro_stopped"));
  EXPECT_EQ(log->lines(), (Lines{"macro_step:0", "macro_stopped:null"}));
  // The stop came at once; the delay, begun after macro_step, still ran its 300 ms.
  const auto events = log->events();
  EXPECT_GE(events[1].at - events[0].at, 300ms);
  EXPECT_TRUE(moved_x().empty());
}

TEST_F(Playback, ADroppedSenderIsNoStop) {
  auto log = start(profile({step(model::Delay{50}), move(1)}));
  ASSERT_TRUE(log->wait_for("macro_step"));
  state_->stop_sender.with([](std::optional<StopSender>& slot) { slot.reset(); });
  ASSERT_TRUE(log->wait_for("macro_stopped"));
  EXPECT_EQ(moved_x(), (std::vector<std::int32_t>{1}));
}

TEST_F(Playback, ANewerRunKeepsItsStateWhenTheOldOneFinishes) {
  auto old_log = start(profile({step(model::Delay{300}), move(1)}));
  ASSERT_TRUE(old_log->wait_for("macro_step"));
  stop_run(*state_);
  auto next = profile({step(model::Delay{20})}, 0);
  next.id = "p2";
  auto new_log = start(next);
  ASSERT_TRUE(new_log->wait_for("macro_step"));
  // The old run reaches its stop check after its delay; it must leave the new run be.
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(state_->flags->running.load());
  EXPECT_EQ(current_id(), "p2");
  EXPECT_TRUE(sender_stored());
  // The superseded run says nothing: the page would take macro_stopped for the new one.
  EXPECT_EQ(old_log->lines(), (Lines{"macro_step:0"}));
  EXPECT_TRUE(moved_x().empty());
  EXPECT_FALSE(new_log->wait_for("macro_stopped", 1, 50ms));
  // And the new run still answers to stop_macro.
  stop_run(*state_);
  ASSERT_EQ(finished_.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(new_log->lines().back(), "macro_stopped:null");
  EXPECT_FALSE(state_->flags->running.load());
  EXPECT_EQ(current_id(), std::nullopt);
}

}  // namespace
}  // namespace quillon::engine
