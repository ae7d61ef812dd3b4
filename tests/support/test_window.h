#pragma once
// A small X client window for tests, on a connection of its own to DISPLAY.
//
//   auto w = test::TestWindow::open({.caption = "Target", .color = 0x336699,
//                                    .x = 100, .y = 100});
//   ASSERT_TRUE(w.ok()) << w.error();
//   (*w)->wait_for([](const XEvent& e) { return e.type == ButtonPress; }, 2s);
//
// The window is filled with its colour by the server, carries its caption in
// _NET_WM_NAME (UTF-8) and WM_NAME, its pid in _NET_WM_PID and a USPosition hint
// (so a window manager keeps the position), and records every event it receives:
// keys, buttons, motion, focus, crossing, exposure, structure and client messages.
// open() returns once the window is mapped. Events are read only inside wait_for()
// and pump(), on the calling thread.
//
// Include <gtest/gtest.h> before this header: Xlib defines None, Bool and Status as
// macros, which break gtest's own names (and write ::testing::Values(false, true)
// for ::testing::Bool()).

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace quillon::test {

struct TestWindowOptions {
  std::string caption = {};
  std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB
  int x = 0;
  int y = 0;
  unsigned width = 200;
  unsigned height = 150;
  // _NET_WM_PID; the test program's own pid when not given, none at all when 0.
  std::optional<pid_t> pid = std::nullopt;
  // false: the caption goes into WM_NAME only (a client without EWMH names).
  bool utf8_name = true;
};

class TestWindow {
 public:
  static Result<std::unique_ptr<TestWindow>> open(const TestWindowOptions& options);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  Window handle() const { return window_; }
  // The window's own connection, for the test to make requests as this client.
  ::Display* connection() const { return display_; }

  // Reads what has arrived, then waits up to timeout until a recorded event (also one
  // recorded before the call) satisfies match. True when one did.
  bool wait_for(const std::function<bool(const XEvent&)>& match, std::chrono::milliseconds timeout);
  // Records what has arrived, without waiting.
  void pump();
  const std::vector<XEvent>& events() const { return events_; }
  void clear_events() { events_.clear(); }

  // Brings the window to the front with the input focus: through the window manager
  // (_NET_ACTIVE_WINDOW) when one runs, else by raising it and setting the focus.
  void activate();
  // The screen position of the client area's top-left corner.
  std::pair<int, int> origin() const;

 private:
  TestWindow() = default;
  ::Display* display_ = nullptr;
  Window window_ = 0;
  std::vector<XEvent> events_;
};

}  // namespace quillon::test
