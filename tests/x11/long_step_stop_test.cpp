// A step made of many events (a scroll of any amount, a long text, a slow curved
// path) ends soon after a stop, between two of its events, instead of running to
// its end.
// Before Xlib: its None, Bool and KeyPress macros break gtest and the model.
// clang-format off
#include "x11/run_on_server.h"

#include <limits>

namespace quillon {
namespace {

enum class Long { Scroll, Text, CurvedMove };

// Built before Xlib comes in, for its KeyPress macro.
model::MacroProfile long_step_profile(Long kind, int x, int y) {
  model::MacroProfile p;
  p.id = "long";
  p.loop_count = 1;
  model::ActionType action;
  switch (kind) {
    case Long::Scroll:
      action = model::Scroll{x, y, model::ScrollDir::Down, std::numeric_limits<std::int32_t>::max()};
      break;
    case Long::Text:
      action = model::TypeText{std::string(200000, 'a')};
      break;
    case Long::CurvedMove:
      // 201 points, 100 ms apart.
      action = model::MouseMove{x + 2000, y};
      p.humanization.enabled = true;
      p.humanization.bezier_movement = true;
      p.humanization.move_speed_ms = 100;
      break;
  }
  p.steps = {{"s", std::move(action), true, ""}};
  return p;
}

}  // namespace
}  // namespace quillon

#include <X11/Xlib.h>

#include "support/test_window.h"
// clang-format on

namespace quillon {
namespace {

using namespace std::chrono_literals;

struct Case {
  const char* name;
  Long kind;
  int event_type;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

using LongStepStop = test::OnServerWithOpenbox<::testing::TestWithParam<Case>>;

// The events of the step's kind that the window has received so far: a round trip
// on its connection brings all the server has sent it.
std::size_t received(test::TestWindow& w, int type) {
  XSync(w.connection(), False);
  w.pump();
  std::size_t n = 0;
  for (const XEvent& e : w.events()) n += e.type == type ? 1 : 0;
  return n;
}

TEST_P(LongStepStop, TheStepEndsWithinAFewEventsOfTheStop) {
  const Case& c = GetParam();
  auto window = test::TestWindow::open(
      {.caption = "Wheel", .x = 0, .y = 0, .width = test::XServer::kWidth - 40, .height = 600});
  ASSERT_TRUE(window.ok()) << window.error();
  test::TestWindow& w = **window;
  w.activate();
  const auto [ox, oy] = w.origin();

  test::StartedRun run(long_step_profile(c.kind, ox + 10, oy + 100));

  // The step is under way.
  std::size_t before_stop = 0;
  for (int i = 0; i < 2000 && before_stop < 3; ++i) {
    before_stop = received(w, c.event_type);
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_GE(before_stop, 3U) << c.name;

  before_stop = received(w, c.event_type);
  run.stop();
  ASSERT_TRUE(run.ended()) << c.name;
  const auto lines = run.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "macro_stopped:null");
  // What the step sent between the count above and its next look at the stop.
  EXPECT_LE(received(w, c.event_type) - before_stop, 200U) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryLoopInsideAStep, LongStepStop,
                         ::testing::Values(Case{"scroll", Long::Scroll, ButtonPress},
                                           Case{"text", Long::Text, KeyPress},
                                           Case{"curved_move", Long::CurvedMove, MotionNotify}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon
