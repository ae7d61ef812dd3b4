// The shared X test support itself: the server it starts and the windows it opens.
#include <gtest/gtest.h>
// After gtest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>

#include <cstdlib>

#include "support/test_window.h"
#include "support/x_server.h"

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

class TestSupport : public ::testing::TestWithParam<bool> {};

TEST_P(TestSupport, ServerWindowAndEvents) {
  const char* before = std::getenv("DISPLAY");
  const std::string old = before != nullptr ? before : "";
  {
    auto server = XServer::start({.window_manager = GetParam()});
    ASSERT_TRUE(server.ok()) << server.error();
    EXPECT_EQ(std::getenv("DISPLAY"), (*server)->display_name());
    EXPECT_EQ((*server)->has_window_manager(), GetParam());

    auto window = TestWindow::open({.caption = "Probe", .color = 0x102030, .x = 40, .y = 50});
    ASSERT_TRUE(window.ok()) << window.error();
    Display* d = (*window)->connection();
    EXPECT_EQ(DisplayWidth(d, DefaultScreen(d)), 1280);
    EXPECT_EQ(DisplayHeight(d, DefaultScreen(d)), 800);

    // The position survives a window manager (it adds its frame outside).
    const auto [x, y] = (*window)->origin();
    EXPECT_GE(x, 40);
    EXPECT_GE(y, 50);
    EXPECT_LT(x, 80);
    EXPECT_LT(y, 100);

    // An event another client sends arrives and is recorded.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XEvent e{};
    e.xbutton.type = ButtonPress;
    e.xbutton.window = (*window)->handle();
    e.xbutton.x = 7;
    e.xbutton.button = Button1;
    XSendEvent(other, (*window)->handle(), True, ButtonPressMask, &e);
    XFlush(other);
    EXPECT_TRUE((*window)->wait_for(
        [](const XEvent& r) { return r.type == ButtonPress && r.xbutton.x == 7; }, 5s));
    XCloseDisplay(other);
  }
  const char* after = std::getenv("DISPLAY");
  EXPECT_EQ(after != nullptr ? after : "", old);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, TestSupport, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "bare"; });

}  // namespace
}  // namespace quillon::test
