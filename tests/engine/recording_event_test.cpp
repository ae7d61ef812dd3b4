#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "recording_fixture.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using platform::HookEvent;
using test::button_press;
using test::button_release;
using test::key_press;
using test::key_release;
using test::move_to;
using test::wheel;

std::vector<model::ActionType> actions(const std::vector<model::MacroStep>& steps) {
  std::vector<model::ActionType> out;
  for (const auto& s : steps) out.push_back(s.action);
  return out;
}

using A = std::vector<model::ActionType>;

TEST(RecordEvent, FirstStepWaitsFromTheListenerStart) {
  test::RecordingFixture f;
  f.backend.fake_input().set_pointer({300, 200});
  f.at(1500ms, button_press(HookEvent::Button::Left));
  EXPECT_EQ(actions(f.steps()),
            (A{model::Delay{1500}, model::MouseClick{300, 200, model::MouseButton::Left}}));
}

struct GapCase {
  std::chrono::nanoseconds gap;
  std::optional<std::uint64_t> delay;
};

void PrintTo(const GapCase& c, std::ostream* os) {
  *os << c.gap.count() << "ns";
}

class DelayRule : public ::testing::TestWithParam<GapCase> {};

TEST_P(DelayRule, GapAboveTenWholeMillisecondsBecomesADelay) {
  test::RecordingFixture f;
  f.at(0ms, key_press(0x41));
  f.at(GetParam().gap, key_press(0x42));
  A expected{model::KeyPress{"a"}};
  if (GetParam().delay) expected.push_back(model::Delay{*GetParam().delay});
  expected.push_back(model::KeyPress{"b"});
  EXPECT_EQ(actions(f.steps()), expected);
}

INSTANTIATE_TEST_SUITE_P(Gaps, DelayRule,
                         ::testing::Values(GapCase{0ms, std::nullopt}, GapCase{10ms, std::nullopt},
                                           GapCase{10900us, std::nullopt},
                                           GapCase{10999999ns, std::nullopt}, GapCase{11ms, 11},
                                           GapCase{11999us, 11}, GapCase{2500ms, 2500},
                                           GapCase{61s + 7ms, 61007}));

TEST(RecordEvent, ReleasesResetTheGapButAddNoStep) {
  test::RecordingFixture f;
  f.at(0ms, key_press(0x41));
  f.at(100ms, key_release(0x41));
  f.at(50ms, key_press(0x42));
  f.at(30ms, button_release(HookEvent::Button::Left));
  f.at(5ms, key_press(0x43));
  EXPECT_EQ(actions(f.steps()), (A{model::KeyPress{"a"}, model::Delay{50}, model::KeyPress{"b"},
                                   model::KeyPress{"c"}}));
}

TEST(RecordEvent, EveryAutoRepeatIsAKeyPress) {
  test::RecordingFixture f;
  f.at(0ms, key_press(0x20));
  f.at(660ms, key_press(0x20));
  f.at(40ms, key_press(0x20));
  f.at(8ms, key_press(0x20));
  f.at(40ms, key_release(0x20));
  EXPECT_EQ(actions(f.steps()),
            (A{model::KeyPress{"Space"}, model::Delay{660}, model::KeyPress{"Space"},
               model::Delay{40}, model::KeyPress{"Space"}, model::KeyPress{"Space"}}));
}

struct WheelCase {
  std::int32_t horizontal;
  std::int32_t vertical;
  std::optional<model::ScrollDir> direction;
  std::int32_t amount;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
  *os << "x" << c.horizontal << " y" << c.vertical;
}

class WheelSteps : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelSteps, DirectionAndAmountFromTheNotches) {
  const auto& c = GetParam();
  test::RecordingFixture f;
  f.backend.fake_input().set_pointer({-5, 70});
  f.at(0ms, wheel(c.horizontal, c.vertical));
  if (!c.direction) {
    EXPECT_TRUE(f.steps().empty());
    return;
  }
  EXPECT_EQ(actions(f.steps()), (A{model::Scroll{-5, 70, *c.direction, c.amount}}));
}

INSTANTIATE_TEST_SUITE_P(Notches, WheelSteps,
                         ::testing::Values(WheelCase{0, -2, model::ScrollDir::Down, 2},
                                           WheelCase{0, 1, model::ScrollDir::Up, 1},
                                           WheelCase{0, 7, model::ScrollDir::Up, 7},
                                           WheelCase{3, 0, model::ScrollDir::Right, 3},
                                           WheelCase{-1, 0, model::ScrollDir::Left, 1},
                                           WheelCase{4, -1, model::ScrollDir::Down, 1},
                                           WheelCase{0, std::numeric_limits<std::int32_t>::min(),
                                                     model::ScrollDir::Down,
                                                     std::numeric_limits<std::int32_t>::max()},
                                           WheelCase{0, 0, std::nullopt, 0}));

TEST(RecordEvent, ATurnOfLessThanANotchStillResetsTheGap) {
  test::RecordingFixture f;
  f.at(0ms, key_press(0x41));
  f.at(100ms, wheel(0, 0));
  f.at(30ms, key_press(0x42));
  EXPECT_EQ(actions(f.steps()), (A{model::KeyPress{"a"}, model::Delay{30}, model::KeyPress{"b"}}));
}

TEST(RecordEvent, ButtonsAndTheirPositions) {
  test::RecordingFixture f;
  f.backend.fake_input().set_pointer({10, 20});
  f.at(0ms, button_press(HookEvent::Button::Right));
  f.backend.fake_input().set_pointer({11, 21});
  f.at(0ms, button_press(HookEvent::Button::Middle));
  f.at(0ms, button_press(HookEvent::Button::Other));
  EXPECT_EQ(actions(f.steps()), (A{model::MouseClick{10, 20, model::MouseButton::Right},
                                   model::MouseClick{11, 21, model::MouseButton::Middle},
                                   model::MouseClick{11, 21, model::MouseButton::Left}}));
}

TEST(RecordEvent, APositionCarriedByTheEventWinsOverThePointerNow) {
  test::RecordingFixture f;
  f.backend.fake_input().set_pointer({500, 500});
  auto click = button_press(HookEvent::Button::Left);
  click.position = platform::Point{7, 8};
  f.at(0ms, click);
  auto turn = wheel(0, -1);
  turn.position = platform::Point{-3, 4};
  f.at(0ms, turn);
  EXPECT_EQ(actions(f.steps()), (A{model::MouseClick{7, 8, model::MouseButton::Left},
                                   model::Scroll{-3, 4, model::ScrollDir::Down, 1}}));
}

TEST(RecordEvent, MovesAreTruncatedAndClamped) {
  test::RecordingFixture f;
  const double inf = std::numeric_limits<double>::infinity();
  f.at(0ms, move_to(12.9, -3.7));
  f.at(0ms, move_to(std::nan(""), 5));
  f.at(0ms, move_to(1e12, -1e12));
  f.at(0ms, move_to(-inf, inf));
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(actions(f.steps()), (A{model::MouseMove{12, -3}, model::MouseMove{0, 5},
                                   model::MouseMove{hi, lo}, model::MouseMove{lo, hi}}));
}

TEST(RecordEvent, EveryMoveIsAStep) {
  test::RecordingFixture f;
  for (int i = 0; i < 100; ++i) f.at(1ms, move_to(i, i));
  EXPECT_EQ(f.steps().size(), 100u);
}

class UnplayableKey : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(UnplayableKey, AddsNoStepButItsPressAndReleaseResetTheGap) {
  test::RecordingFixture f;
  f.at(0ms, key_press(0x41));
  f.at(100ms, key_press(GetParam()));
  f.at(20ms, key_press(0x42));
  f.at(100ms, key_release(GetParam()));
  f.at(30ms, key_press(0x43));
  EXPECT_EQ(actions(f.steps()), (A{model::KeyPress{"a"}, model::Delay{20}, model::KeyPress{"b"},
                                   model::Delay{30}, model::KeyPress{"c"}}));
}

// Caps Lock, Print Screen, the Windows key and a code with no name.
INSTANTIATE_TEST_SUITE_P(Keys, UnplayableKey, ::testing::Values(0x14, 0x2C, 0x5B, 0xFF));

TEST(RecordEvent, RecordedStepsAreFreshEnabledAndUncommented) {
  test::RecordingFixture f;
  f.at(50ms, key_press(0x41));
  f.at(50ms, key_press(0x41));
  const auto steps = f.steps();
  ASSERT_EQ(steps.size(), 4u);
  std::set<std::string> ids;
  for (const auto& s : steps) {
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.comment, "");
    ASSERT_EQ(s.id.size(), 36u);
    EXPECT_EQ(s.id[14], '4');
    EXPECT_EQ(s.id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    ids.insert(s.id);
  }
  EXPECT_EQ(ids.size(), 4u);
}

TEST(RecordEvent, WhileNotRecordingNothingChangesNotEvenTheGap) {
  test::RecordingFixture f;
  f.at(0ms, key_press(0x41));
  f.state->flags->recording = false;
  f.at(500ms, key_press(0x42));
  f.at(500ms, key_release(0x42));
  EXPECT_EQ(f.steps().size(), 1u);
  f.state->flags->recording = true;
  f.at(20ms, key_press(0x43));
  EXPECT_EQ(actions(f.steps()),
            (A{model::KeyPress{"a"}, model::Delay{1020}, model::KeyPress{"c"}}));
}

TEST(RecordEvent, TheEventsOwnTimeWinsOverTheMomentOfTheCall) {
  test::RecordingFixture f;
  const auto start = f.clock->now;
  auto late = key_press(0x41);
  late.at = start + 300ms;  // handed over well after it happened
  f.at(900ms, late);
  auto next = key_press(0x42);
  next.at = start + 340ms;
  f.at(5ms, next);
  // Older than the previous event: no gap, and the clock doesn't run back.
  auto older = key_press(0x43);
  older.at = start + 100ms;
  f.at(0ms, older);
  auto last = key_press(0x44);
  last.at = start + 360ms;
  f.at(0ms, last);
  EXPECT_EQ(actions(f.steps()),
            (A{model::Delay{300}, model::KeyPress{"a"}, model::Delay{40}, model::KeyPress{"b"},
               model::KeyPress{"c"}, model::Delay{20}, model::KeyPress{"d"}}));
}

TEST(RecordEvent, AStoppedListenerRecordsNothing) {
  test::RecordingFixture f;
  (void)f.sender.fire();
  f.at(20ms, key_press(0x41));
  EXPECT_TRUE(f.steps().empty());
}

}  // namespace
}  // namespace quillon
