// Under a window manager that grabs buttons to focus on click (openbox), every
// press and release a profile sends must arrive at the point of its own step, not
// at the next step's.
// Before Xlib: its None, Bool and KeyPress macros break gtest and the model.
// clang-format off
#include "x11/run_on_server.h"

namespace quillon {
namespace {

model::MacroStep order_step(model::ActionType action) {
  return {"s", std::move(action), true, ""};
}

struct At {
  int x = 0;
  int y = 0;
};

enum class Second { Click, Scroll, Move };

// Built before Xlib comes in, for its KeyPress macro.
model::MacroProfile two_step_profile(At first, At second, Second kind, std::uint32_t loops) {
  model::MacroProfile p;
  p.id = "order";
  p.loop_count = loops;
  p.steps.push_back(order_step(model::MouseClick{first.x, first.y, model::MouseButton::Left}));
  switch (kind) {
    case Second::Click:
      p.steps.push_back(
          order_step(model::MouseClick{second.x, second.y, model::MouseButton::Left}));
      break;
    case Second::Scroll:
      p.steps.push_back(order_step(model::Scroll{second.x, second.y, model::ScrollDir::Down, 1}));
      break;
    case Second::Move:
      p.steps.push_back(order_step(model::MouseMove{second.x, second.y}));
      break;
  }
  return p;
}

}  // namespace
}  // namespace quillon

#include <X11/Xlib.h>

#include <map>

#include "support/test_window.h"
// clang-format on

namespace quillon {
namespace {

using namespace std::chrono_literals;

struct Pattern {
  const char* name;
  Second second;
  bool same_window;
};

void PrintTo(const Pattern& p, std::ostream* os) {
  *os << p.name;
}

using InputOrder = test::OnServerWithOpenbox<::testing::TestWithParam<Pattern>>;

TEST_P(InputOrder, EveryPressAndReleaseArrivesAtItsOwnPoint) {
  const Pattern& pattern = GetParam();
  auto a = test::TestWindow::open({.caption = "A", .x = 50, .y = 100, .width = 300});
  ASSERT_TRUE(a.ok()) << a.error();
  auto b = test::TestWindow::open({.caption = "B", .x = 700, .y = 100, .width = 300});
  ASSERT_TRUE(b.ok()) << b.error();
  test::TestWindow& wa = **a;
  test::TestWindow& wb = **b;
  const auto [ax, ay] = wa.origin();
  const auto [bx, by] = wb.origin();
  const At first{ax + 40, ay + 50};
  const At second = pattern.same_window ? At{ax + 250, ay + 120} : At{bx + 150, by + 70};
  test::TestWindow& second_window = pattern.same_window ? wa : wb;

  constexpr std::uint32_t kLoops = 20;
  test::StartedRun run(two_step_profile(first, second, pattern.second, kLoops));
  ASSERT_TRUE(run.ended());
  const auto lines = run.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "macro_stopped:null");
  for (const auto& line : lines) EXPECT_EQ(line.rfind("macro_error", 0), std::string::npos) << line;

  // A round trip on each window's connection brings every event the server sent
  // it; the last step's events were applied before the run ended.
  for (test::TestWindow* w : {&wa, &wb}) {
    XSync(w->connection(), False);
    w->pump();
  }

  // Button events per (window, button, type), each checked against its point.
  std::map<std::tuple<Window, unsigned, int>, int> counts;
  for (test::TestWindow* w : {&wa, &wb}) {
    for (const XEvent& e : w->events()) {
      if (e.type != ButtonPress && e.type != ButtonRelease) continue;
      ++counts[{w->handle(), e.xbutton.button, e.type}];
      const bool scroll = e.xbutton.button == 5;
      const bool first_click = w == &wa && e.xbutton.button == 1 && e.xbutton.x_root == first.x &&
                               e.xbutton.y_root == first.y;
      const bool second_event = w == &second_window && e.xbutton.x_root == second.x &&
                                e.xbutton.y_root == second.y &&
                                (pattern.second == Second::Click ? !scroll : scroll);
      EXPECT_TRUE(first_click || second_event)
          << pattern.name << ": " << (e.type == ButtonPress ? "press" : "release") << " of button "
          << e.xbutton.button << " at " << e.xbutton.x_root << "," << e.xbutton.y_root
          << " in window " << (w == &wa ? "A" : "B");
    }
  }
  const int loops = static_cast<int>(kLoops);
  const int first_clicks = pattern.same_window && pattern.second == Second::Click ? 2 : 1;
  EXPECT_EQ((counts[{wa.handle(), 1U, ButtonPress}]), first_clicks * loops) << pattern.name;
  EXPECT_EQ((counts[{wa.handle(), 1U, ButtonRelease}]), first_clicks * loops) << pattern.name;
  if (pattern.second == Second::Scroll) {
    EXPECT_EQ((counts[{second_window.handle(), 5U, ButtonPress}]), loops) << pattern.name;
    EXPECT_EQ((counts[{second_window.handle(), 5U, ButtonRelease}]), loops) << pattern.name;
  }
  if (pattern.second == Second::Click && !pattern.same_window) {
    EXPECT_EQ((counts[{wb.handle(), 1U, ButtonPress}]), loops) << pattern.name;
    EXPECT_EQ((counts[{wb.handle(), 1U, ButtonRelease}]), loops) << pattern.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    UnderOpenbox, InputOrder,
    ::testing::Values(Pattern{"click-click on two windows", Second::Click, false},
                      Pattern{"click-scroll on two windows", Second::Scroll, false},
                      Pattern{"click-move on two windows", Second::Move, false},
                      Pattern{"click-click in one window", Second::Click, true},
                      Pattern{"click-move in one window", Second::Move, true}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace quillon
