// Errors on the backend's own connections (a window gone while read, a grab another
// client holds) only make the call fail: they never reach the process's error
// handler, which GTK owns in the program, and nothing swaps that handler, also
// while other threads use the desktop at the same time.
#include <gtest/gtest.h>
// After gtest: Xlib defines None, Bool and KeyPress as macros.
// clang-format off
#include "platform/backend.h"
#include "platform/x11/x11_backend.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <atomic>
#include <thread>

#include "support/x_server.h"
#include "x11/scoped_backend.h"
// clang-format on

namespace quillon {
namespace {

std::atomic<int> process_handler_calls{0};

int process_handler(::Display* /*display*/, XErrorEvent* /*error*/) {
  process_handler_calls.fetch_add(1);
  return 0;
}

TEST(ErrorRouting, OurErrorsFailTheirCallsAndNeverReachTheProcessHandler) {
  auto server = test::XServer::start();
  ASSERT_TRUE(server.ok()) << server.error();
  // Another client holds Ctrl+Shift+F6.
  ::Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const KeyCode f6 = XKeysymToKeycode(other, XK_F6);
  XGrabKey(other, f6, ControlMask | ShiftMask, DefaultRootWindow(other), False, GrabModeAsync,
           GrabModeAsync);
  XSync(other, False);

  XSetErrorHandler(process_handler);
  {
    const test::ScopedBackend backend(platform::x11::make_backend());
    // No such window: every read of it is an error on one of our connections.
    constexpr platform::WindowHandle kGone = 0x3FFFFF;
    std::atomic<bool> done{false};
    std::thread reader([&] {
      auto& desktop = platform::backend().desktop();
      std::array<char16_t, 32> caption{};
      while (!done.load()) {
        EXPECT_FALSE(desktop.is_visible(kGone));
        EXPECT_EQ(desktop.window_text(kGone, caption), 0U);
        EXPECT_EQ(desktop.process_id(kGone), 0U);
      }
    });
    auto queue = platform::backend().new_hotkey_queue();
    ASSERT_NE(queue, nullptr);
    constexpr std::uint32_t kCtrlShift = platform::kModControl | platform::kModShift;
    for (std::uint32_t id = 1; id <= 100; ++id) {
      EXPECT_FALSE(queue->register_hotkey(id, kCtrlShift, 0x75)) << "F6, held by the other";
      ASSERT_TRUE(queue->register_hotkey(1000, kCtrlShift, 0x76)) << "F7, free";
      ASSERT_TRUE(queue->unregister_hotkey(1000));
    }
    done = true;
    reader.join();
  }

  EXPECT_EQ(process_handler_calls.load(), 0);
  EXPECT_EQ(XSetErrorHandler(nullptr), process_handler) << "the process handler was replaced";
  XCloseDisplay(other);
}

}  // namespace
}  // namespace quillon
