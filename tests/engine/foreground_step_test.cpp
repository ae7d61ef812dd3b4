/*
 * Runs single macro steps through execute_step_foreground() against a fake backend and checks the
 * input calls it recorded, the result and the time taken. A test first sets the pointer, a failure
 * or the screen on the fake, then runs the step and reads calls(). Input recorded by several steps
 * in one test adds up in order, so tests that count calls case by case install a new fake before
 * each case.
 */
#include "engine/foreground_step.h"

#include <gtest/gtest.h>

#include <optional>

#include "event_log.h"
#include "platform/backend.h"
#include "platform/fake/fake_backend.h"
#include "support/run_now.h"

namespace quillon::engine {
namespace {

using namespace std::chrono_literals;
using platform::fake::InputCall;
using Kind = platform::fake::InputCall::Kind;

model::MacroStep step(model::ActionType action) {
  return {"s", std::move(action), true, ""};
}

// Switches humanization on with the three values the tests vary. Other settings, such as
// delay_variance_pct, keep their defaults unless a test sets them.
model::HumanizationSettings humanized(std::uint32_t jitter, bool curved, std::uint64_t speed) {
  model::HumanizationSettings h;
  h.enabled = true;
  h.click_jitter_px = jitter;
  h.bezier_movement = curved;
  h.move_speed_ms = speed;
  return h;
}

class ForegroundStep : public ::testing::Test {
 protected:
  // Also called inside tests to start over with no recorded calls. The pointer has to be taken
  // anew each time, since it refers to the fake just installed; the fixture does not own it.
  void SetUp() override { fake_ = &platform::fake::install_fake_backend(); }
  // Blocks until the step has ended, its timers included, so a step with a long wait holds up the
  // test for that long.
  Result<void> run(model::ActionType action, model::HumanizationSettings h = {}) {
    return test::run_sync(execute_step_foreground(step(std::move(action)), h));
  }
  // The step's result when it ends without sleeping on a timer; nullopt when it sleeps.
  std::optional<Result<void>> run_now(model::ActionType action, model::HumanizationSettings h) {
    return test::run_now(execute_step_foreground(step(std::move(action)), h));
  }
  // Returns a copy, so a list taken earlier does not grow when another step runs.
  std::vector<InputCall> calls() const { return fake_->fake_input().calls(); }
  platform::fake::FakeBackend* fake_ = nullptr;
};

// The speed of 600000 ms is ten minutes. With run_now() a step that wrongly waited shows up at
// once as nullopt instead of holding up the test.
TEST_F(ForegroundStep, ClickWithJitterMovesOnceNearTheTargetThenClicks) {
  // One point: no wait of move_speed_ms, however long that is.
  const auto done =
      run_now(model::MouseClick{200, 300, model::MouseButton::Right}, humanized(4, false, 600000));
  ASSERT_TRUE(done.has_value()) << "the click waited";
  ASSERT_TRUE(*done) << done->error();
  const auto c = calls();
  ASSERT_EQ(c.size(), 2U);
  EXPECT_EQ(c[0].kind, Kind::Move);
  // The jitter is random, so only its range can be checked: 4 pixels around 200 allow 196 to 204,
  // and y is bounded on its own in the same way.
  EXPECT_LE(std::abs(c[0].point.x - 200), 4);
  EXPECT_LE(std::abs(c[0].point.y - 300), 4);
  EXPECT_EQ(c[1].kind, Kind::Button);
  EXPECT_EQ(c[1].button, platform::Button::Right);
  EXPECT_EQ(c[1].direction, platform::Direction::Click);
}

TEST_F(ForegroundStep, CurvedMovePointCountsFollowTheDistance) {
  struct Case {
    platform::Point from;
    platform::Point to;
    std::size_t points;
  };
  // The counts fit one segment for every 8 pixels, at least 5 and at most 200, plus one point for
  // the start. 100 pixels give 12.5, taken as 13, so 14 points; 2000 would give 250 and stop at
  // 200, so 201; 30 pixels and no distance at all both give the minimum, 6.
  const Case cases[] = {
      {{0, 0}, {100, 0}, 14}, {{0, 0}, {2000, 0}, 201}, {{5, 5}, {5, 5}, 6}, {{0, 0}, {30, 0}, 6}};
  for (const auto& c : cases) {
    SetUp();
    fake_->fake_input().set_pointer(c.from);
    ASSERT_TRUE(run(model::MouseMove{c.to.x, c.to.y}, humanized(0, true, 0)));
    const auto moves = calls();
    ASSERT_EQ(moves.size(), c.points) << c.to.x;
    // The path includes the place where the pointer already is, so the first move goes nowhere.
    EXPECT_EQ(moves.front().point, c.from);
    EXPECT_EQ(moves.back().point, c.to);
  }
}

// Only a lower bound is checked, here and in the other timed tests: a timer may fire late on a
// busy machine, but not early.
TEST_F(ForegroundStep, CurvedMoveWaitsAfterEveryPoint) {
  fake_->fake_input().set_pointer({0, 0});
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(run(model::MouseMove{100, 0}, humanized(0, true, 5)));
  // 14 points, each followed by 5 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 70ms);
}

TEST_F(ForegroundStep, CurvedClickMovesAlongThePathThenClicks) {
  fake_->fake_input().set_pointer({0, 0});
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(run(model::MouseClick{100, 0, model::MouseButton::Left}, humanized(0, true, 5)));
  // 14 points, each followed by 5 ms, then the click.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 70ms);
  const auto c = calls();
  // The 14 moves are at indexes 0 to 13, which leaves 14 for the button.
  ASSERT_EQ(c.size(), 15U);
  EXPECT_EQ(c.front().point, (platform::Point{0, 0}));
  EXPECT_EQ(c[13].point, (platform::Point{100, 0}));
  EXPECT_EQ(c[14].kind, Kind::Button);
  EXPECT_EQ(c[14].direction, platform::Direction::Click);
}

TEST_F(ForegroundStep, AClickWhosePathFailedIsNotClicked) {
  fake_->fake_input().set_pointer({0, 0});
  fake_->fake_input().set_failure("simulating input failed: (blocked)", 3);
  auto r = run(model::MouseClick{100, 0, model::MouseButton::Left}, humanized(0, true, 0));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "simulating input failed: (blocked)");
  const auto c = calls();
  // The whole path would have 14 points. The step gives up after three recorded moves, and no
  // button call follows, so nothing is clicked at a place the pointer did not reach.
  ASSERT_EQ(c.size(), 3U);
  for (const auto& call : c) EXPECT_EQ(call.kind, Kind::Move);
}

TEST_F(ForegroundStep, UnreadablePointerStartsTheCurveAtTheOrigin) {
  // The pointer is put away from the origin on purpose: a curve starting at (0, 0) can then only
  // come from the failed reading, not from the real position.
  fake_->fake_input().set_pointer({500, 500});
  fake_->fake_input().set_location_failure("no pointer");
  // cursor_position_from() is checked directly first, with an input of its own, and then through a
  // whole step.
  auto input = platform::backend().new_input();
  ASSERT_TRUE(input.ok());
  EXPECT_EQ(cursor_position_from(**input), (platform::Point{0, 0}));
  ASSERT_TRUE(run(model::MouseMove{80, 0}, humanized(0, true, 0)));
  const auto c = calls();
  // 80 pixels from (0, 0): 10 segments, 11 points.
  ASSERT_EQ(c.size(), 11U);
  EXPECT_EQ(c.front().point, (platform::Point{0, 0}));
  EXPECT_EQ(c.back().point, (platform::Point{80, 0}));
}

TEST_F(ForegroundStep, CurveNeedsHumanizationOn) {
  // Jitter, curve and speed are all set, so only the enabled flag can be what turns them off.
  auto h = humanized(9, true, 5);
  h.enabled = false;
  ASSERT_TRUE(run(model::MouseMove{100, 0}, h));
  ASSERT_TRUE(run(model::MouseClick{7, 8, model::MouseButton::Left}, h));
  const auto c = calls();
  // One call for the move and two for the click, which moves and then presses. The points below
  // are exact, so the jitter of 9 was not applied either.
  ASSERT_EQ(c.size(), 3U);
  EXPECT_EQ(c[0].point, (platform::Point{100, 0}));
  EXPECT_EQ(c[1].point, (platform::Point{7, 8}));
}

TEST_F(ForegroundStep, ScrollDirections) {
  using model::ScrollDir;
  // Up and left are negative lengths, down and right positive; the axis tells the two pairs apart.
  const std::tuple<ScrollDir, std::int32_t, platform::Axis> cases[] = {
      {ScrollDir::Up, -3, platform::Axis::Vertical},
      {ScrollDir::Down, 3, platform::Axis::Vertical},
      {ScrollDir::Left, -3, platform::Axis::Horizontal},
      {ScrollDir::Right, 3, platform::Axis::Horizontal},
  };
  for (const auto& [dir, length, axis] : cases) {
    SetUp();
    ASSERT_TRUE(run(model::Scroll{10, 20, dir, 3}));
    const auto c = calls();
    ASSERT_EQ(c.size(), 2U);
    EXPECT_EQ(c[0].point, (platform::Point{10, 20}));
    EXPECT_EQ(c[1].kind, Kind::Scroll);
    EXPECT_EQ(c[1].length, length);
    EXPECT_EQ(c[1].axis, axis);
  }
}

TEST_F(ForegroundStep, ButtonsAndKeysGoInTheirDirections) {
  ASSERT_TRUE(run(model::MouseDown{1, 2, model::MouseButton::Middle}));
  ASSERT_TRUE(run(model::MouseUp{3, 4, model::MouseButton::Middle}));
  ASSERT_TRUE(run(model::KeyDown{"shift"}));
  ASSERT_TRUE(run(model::KeyUp{"SHIFT"}));
  ASSERT_TRUE(run(model::KeyPress{"Insert"}));
  ASSERT_TRUE(run(model::TypeText{"hé"}));
  const auto c = calls();
  // The two mouse steps each move first and then use the button, which makes four calls; the two
  // shift steps, the key press and the text add one each.
  ASSERT_EQ(c.size(), 8U);
  EXPECT_EQ(c[0].point, (platform::Point{1, 2}));
  EXPECT_EQ(c[1].direction, platform::Direction::Press);
  EXPECT_EQ(c[1].button, platform::Button::Middle);
  EXPECT_EQ(c[2].point, (platform::Point{3, 4}));
  EXPECT_EQ(c[3].direction, platform::Direction::Release);
  // "shift" and "SHIFT" lead to the same key code, so the case of a key's name does not matter
  // here. std::get throws if the key is of another kind, which fails the test.
  EXPECT_EQ(std::get<platform::VirtualKey>(c[4].key).vk, 0x10U);
  EXPECT_EQ(c[4].direction, platform::Direction::Press);
  EXPECT_EQ(std::get<platform::VirtualKey>(c[5].key).vk, 0x10U);
  EXPECT_EQ(c[5].direction, platform::Direction::Release);
  EXPECT_EQ(std::get<platform::CharKey>(c[6].key).ch, U' ');
  EXPECT_EQ(c[6].direction, platform::Direction::Click);
  // The text arrives as one call, not as one for each character.
  EXPECT_EQ(c[7].text, "hé");
}

TEST_F(ForegroundStep, InputErrorsEndTheStepWithTheirText) {
  fake_->fake_input().set_failure("simulating input failed: (blocked)");
  auto r = run(model::MouseClick{1, 1, model::MouseButton::Left}, humanized(0, true, 0));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "simulating input failed: (blocked)");
}

TEST_F(ForegroundStep, ImageWaitTakesItsTimeoutAndSucceeds) {
  const auto start = std::chrono::steady_clock::now();
  // Running out of time counts as success here, while the pixel wait below returns an error in
  // that case.
  ASSERT_TRUE(run(model::WaitForImage{"", 0.9F, 150}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
  EXPECT_TRUE(calls().empty());
}

TEST_F(ForegroundStep, PixelWaitTimesOutWithItsText) {
  fake_->fake_screens().set_display({0, 0, 64, 64, 1.0F});
  const auto start = std::chrono::steady_clock::now();
  // "zzz" is not a hex colour. That does not fail the step at once: it still waits out its 120 ms
  // and then reports the ordinary timeout.
  auto r = run(model::WaitForPixel{10, 20, "zzz", 120});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "Timeout waiting for pixel at (10,20)");
  EXPECT_GE(std::chrono::steady_clock::now() - start, 120ms);
  // No display at all also just waits: a timeout of 0 fails after the first look.
  SetUp();
  r = run(model::WaitForPixel{-1, 5, "#000000", 0});
  EXPECT_EQ(r.error(), "Timeout waiting for pixel at (-1,5)");
}

// With a timeout of 0 the step looks once, so a pixel that already matches succeeds and any other
// fails without a wait. The two colours lie on either side of the limit, in all three channels.
TEST_F(ForegroundStep, PixelWaitEndsOnAMatchWithinTolerance) {
  fake_->fake_screens().set_display({0, 0, 64, 64, 1.0F});
  fake_->fake_screens().set_pixel(3, 4, 100, 100, 100);
  EXPECT_TRUE(run(model::WaitForPixel{3, 4, "#737373", 0}));   // 115: within 15
  EXPECT_FALSE(run(model::WaitForPixel{3, 4, "#747474", 0}));  // 116: not
}

TEST_F(ForegroundStep, DelayZeroIsImmediateAlsoHumanized) {
  auto h = humanized(0, false, 0);
  // Half of 0 ms is still 0, so the variance must not bring in a wait. run_now() would report even
  // a very short timer as nullopt.
  h.delay_variance_pct = 50;
  const auto done = run_now(model::Delay{0}, h);
  ASSERT_TRUE(done.has_value()) << "the delay waited";
  EXPECT_TRUE(*done);
}

}  // namespace
}  // namespace quillon::engine
