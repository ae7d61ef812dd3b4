// clang-format off
// GoogleTest first: Xlib defines None, which gtest also uses as a name.
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/x_server.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

// Reads up to 65536 items of a format-32 property. The type is not checked, so lists of atoms and
// window ids can be read too. Xlib hands such items over as longs, even where a long has 64 bits,
// hence the cast. A missing property or another format gives an empty list.
std::vector<unsigned long> cardinals(Display* d, Window w, const char* name) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 16, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    auto* longs = reinterpret_cast<unsigned long*>(data);
    out.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return out;
}

// Only a property of type UTF8_STRING yields text; otherwise the result is empty. The length
// counts 32-bit units, so 1024 allows 4096 bytes.
std::string utf8_name(Display* d, Window w) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    out.assign(reinterpret_cast<char*>(data), count);
  }
  if (data) XFree(data);
  return out;
}

std::optional<Window> find_program_window(Display* d) {
  for (unsigned long w : cardinals(d, DefaultRootWindow(d), "_NET_CLIENT_LIST")) {
    XClassHint hint{};
    // Zero means the window has no class hint or is already gone; there is nothing to free then.
    if (XGetClassHint(d, w, &hint)) {
      bool ours = std::string(hint.res_name) == "quillon";
      XFree(hint.res_name);
      XFree(hint.res_class);
      if (ours) return w;
    }
  }
  return std::nullopt;
}

// The client list can still name a window that has just gone (the window manager's
// probe, say); Xlib's default handler would end the whole test on that BadWindow.
int ignore_x_error(Display*, XErrorEvent*) {
  // Xlib ignores this value; the failed call still reports its failure to the caller.
  return 0;
}

// Runs the built program on an X server of its own with a window manager. The data directory
// carries the test's process id, so test processes running side by side don't share one.
class ProgramWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto server = test::XServer::start({.window_manager = true});
    ASSERT_TRUE(server.ok()) << server.error();
    server_ = std::move(server).value();
    data_ = std::filesystem::temp_directory_path() /
            ("quillon-window-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(data_);
    pid_ = fork();
    if (pid_ == 0) {
      setenv("XDG_DATA_HOME", data_.c_str(), 1);
      execl(QUILLON_PROGRAM, QUILLON_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    display_ = XOpenDisplay(server_->display_name().c_str());
    ASSERT_NE(display_, nullptr);
    // The handler is global to the process, so the old one is kept for TearDown to put back.
    previous_handler_ = XSetErrorHandler(ignore_x_error);
  }

  void TearDown() override {
    // A result of 0 means the child is still running, so it is killed and reaped. The check for a
    // positive pid_ matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    // Closing syncs with the server and can bring in late errors, so ignore_x_error must still be
    // installed.
    if (display_) XCloseDisplay(display_);
    if (previous_handler_ != nullptr) XSetErrorHandler(previous_handler_);
    std::filesystem::remove_all(data_);
  }

  std::optional<Window> wait_for_window() {
    for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms)) {
      if (auto w = find_program_window(display_)) return w;
    }
    return std::nullopt;
  }

  // Gives the exit code, or 128 plus the signal number as shells do, so SIGKILL (9) gives 137.
  // Once the child is reaped, pid_ becomes -1 and TearDown leaves it alone; after a timeout pid_
  // stays set and TearDown ends the program.
  std::optional<int> wait_for_exit(std::chrono::seconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(20ms)) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return 128 + WTERMSIG(status);
      }
    }
    return std::nullopt;
  }

  std::unique_ptr<test::XServer> server_;
  std::filesystem::path data_;
  pid_t pid_ = -1;
  Display* display_ = nullptr;
  XErrorHandler previous_handler_ = nullptr;
};

TEST_F(ProgramWindow, OpensTheMainWindowAndExitsWithZeroWhenClosed) {
  auto window = wait_for_window();
  ASSERT_TRUE(window) << "no window of class quillon appeared";
  Display* d = display_;

  EXPECT_EQ(utf8_name(d, *window), "Quillon");
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(d, *window, &hint));
  EXPECT_STREQ(hint.res_class, "Quillon");
  XFree(hint.res_name);
  XFree(hint.res_class);

  // The size settles once the window is mapped.
  XWindowAttributes attrs{};
  // Waits at most 5 s, 100 rounds of 50 ms. Running out is no failure here; the checks below then
  // show which value is wrong.
  for (int i = 0; i < 100; ++i) {
    XGetWindowAttributes(d, *window, &attrs);
    if (attrs.map_state == IsViewable && attrs.width == 800) break;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(attrs.width, 800);
  EXPECT_EQ(attrs.height, 600);
  EXPECT_EQ(attrs.map_state, IsViewable);

  // The 16 x 16 window icon: width, height, then the pixels.
  auto icon = cardinals(d, *window, "_NET_WM_ICON");
  // Two sizes and 16 x 16 = 256 pixels, one per item. More may follow, as the property can hold
  // several icons.
  ASSERT_GE(icon.size(), 2u + 256u);
  EXPECT_EQ(icon[0], 16u);
  EXPECT_EQ(icon[1], 16u);

  // Shown with the focus.
  bool active = false;
  for (int i = 0; i < 100 && !active; ++i) {
    auto a = cardinals(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW");
    active = !a.empty() && a[0] == *window;
    if (!active) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(active);

  // The window manager offers every action the settings allow, and frames it.
  std::vector<std::string> actions;
  for (unsigned long atom : cardinals(d, *window, "_NET_WM_ALLOWED_ACTIONS")) {
    char* name = XGetAtomName(d, atom);
    actions.emplace_back(name);
    XFree(name);
  }
  for (const char* action :
       {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
        "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"}) {
    EXPECT_NE(std::find(actions.begin(), actions.end(), action), actions.end()) << action;
  }
  auto frame = cardinals(d, *window, "_NET_FRAME_EXTENTS");
  ASSERT_EQ(frame.size(), 4u);
  // The extents come as left, right, top, bottom, so index 2 is the top edge with the title bar.
  EXPECT_GT(frame[2], 0u) << "no title bar";

  // Asks the window to close as a window manager does, so the program goes through its own
  // shutdown.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = *window;
  close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, *window, False, NoEventMask, &close);
  // Xlib buffers requests, and the wait below makes no X call that would send them.
  XFlush(d);

  EXPECT_EQ(wait_for_exit(20s), std::optional<int>(0));
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// The parent reads stderr to its end before it waits for the child; the other way round, a long
// text could fill the pipe and block both.
TEST(ProgramWithoutDisplay, StopsWithTheShellsErrorAndCode101) {
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    close(err[0]);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_DATA_HOME", "/nonexistent-quillon-test", 1);
    execl(QUILLON_PROGRAM, QUILLON_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  // While the parent holds a write end open, read never reports the end and the loop below would
  // hang.
  close(err[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 101);
  EXPECT_EQ(text.rfind("error while running Quillon: ", 0), 0u) << text;
}

}  // namespace
}  // namespace quillon
