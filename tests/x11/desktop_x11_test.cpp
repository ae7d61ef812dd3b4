// The x11 desktop and screens against a real Xvfb, with and without a window manager.
// gtest and the program's headers before Xlib's, whose macros (None, Bool, KeyPress)
// would break them.
#include <gtest/gtest.h>

#include "lib/commands.h"
#include "platform/backend.h"
#include "platform/x11/process_names.h"
#include "platform/x11/x11_backend.h"
#include "screen/pixel.h"
#include "window/enumeration.h"
#include "window/focus.h"
#include "window/window_text.h"
// clang-format off
#include "support/test_window.h"
#include "support/x_server.h"
#include "x11/scoped_backend.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
// clang-format on

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace quillon {
namespace {

using namespace std::chrono_literals;
using test::TestWindow;
using test::TestWindowOptions;
using window::WindowInfo;

// The test program's own executable, the process of its windows.
constexpr const char* kSelf = "test_x11";

bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A child process that only waits, so a window can claim another program's pid.
class Sleeper {
 public:
  Sleeper() {
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      execlp("sleep", "sleep", "60", nullptr);
      _exit(127);
    }
    // Until exec is done /proc/<pid>/exe still names this program.
    eventually([&] { return window::process_name(static_cast<std::uint32_t>(pid_)) == "sleep"; });
  }
  ~Sleeper() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

class X11Desktop : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    auto server = test::XServer::start({.window_manager = GetParam()});
    ASSERT_TRUE(server.ok()) << server.error();
    server_ = std::move(*server);
    backend_.emplace(platform::x11::make_backend());
  }
  void TearDown() override {
    windows_.clear();
    // Our connections close before the server goes.
    backend_.reset();
    server_.reset();
  }

  TestWindow& open(TestWindowOptions options) {
    auto w = TestWindow::open(options);
    EXPECT_TRUE(w.ok()) << w.error();
    windows_.push_back(std::move(*w));
    // openbox gives a new window the focus a little later; wait, so that the focus
    // doesn't move under a test's feet.
    if (GetParam()) {
      const Window handle = windows_.back()->handle();
      EXPECT_TRUE(
          eventually([&] { return platform::backend().desktop().foreground_window() == handle; }));
    }
    return *windows_.back();
  }

  // The listed windows, once the window manager's list has caught up.
  std::vector<WindowInfo> listed_eventually(const std::vector<WindowInfo>& expected) {
    std::vector<WindowInfo> list;
    eventually([&] {
      list = window::collect_windows();
      return list == expected;
    });
    return list;
  }

  void focus(TestWindow& w) {
    w.activate();
    ASSERT_TRUE(eventually(
        [&] { return platform::backend().desktop().foreground_window() == w.handle(); }));
  }

  std::unique_ptr<test::XServer> server_;
  std::optional<test::ScopedBackend> backend_;
  std::vector<std::unique_ptr<TestWindow>> windows_;
};

TEST_P(X11Desktop, ListsCaptionedWindowsTopFirstWithTheirProcess) {
  Sleeper sleeper;
  open({.caption = "Alpha window", .x = 10, .y = 10});
  open({.caption = "Beta window", .x = 300, .y = 10, .pid = sleeper.pid()});
  open({.caption = "   ", .x = 600, .y = 10});                     // blank: left out
  open({.caption = "", .x = 600, .y = 300});                       // no caption: left out
  open({.caption = "Alpha window", .x = 10, .y = 300, .pid = 0});  // no pid: no process

  const std::vector<WindowInfo> expected = {
      {"Alpha window", ""}, {"Beta window", "sleep"}, {"Alpha window", kSelf}};
  EXPECT_EQ(listed_eventually(expected), expected);
  EXPECT_EQ(*lib::list_windows(nullptr),
            R"([{"title":"Alpha window","process":""},{"title":"Beta window","process":"sleep"},)"
            R"({"title":"Alpha window","process":"test_x11"}])");
}

TEST_P(X11Desktop, RaisingAWindowMovesItToTheTop) {
  auto& a = open({.caption = "First", .x = 10, .y = 10});
  open({.caption = "Second", .x = 50, .y = 50});
  EXPECT_EQ(listed_eventually({{"Second", kSelf}, {"First", kSelf}}),
            (std::vector<WindowInfo>{{"Second", kSelf}, {"First", kSelf}}));
  focus(a);
  EXPECT_EQ(listed_eventually({{"First", kSelf}, {"Second", kSelf}}),
            (std::vector<WindowInfo>{{"First", kSelf}, {"Second", kSelf}}));
}

TEST_P(X11Desktop, HiddenWindowsAreNeitherListedNorFound) {
  auto& hidden = open({.caption = "Hidden one", .x = 10, .y = 10});
  open({.caption = "Shown one", .x = 300, .y = 10});
  XUnmapWindow(hidden.connection(), hidden.handle());
  XSync(hidden.connection(), False);
  EXPECT_EQ(listed_eventually({{"Shown one", kSelf}}),
            (std::vector<WindowInfo>{{"Shown one", kSelf}}));
  EXPECT_FALSE(window::find_target_window("hidden"));
}

TEST_P(X11Desktop, MinimisedWindowsAreListedAndFound) {
  if (!GetParam()) GTEST_SKIP() << "only a window manager minimises windows";
  auto& minimised = open({.caption = "Minimised one", .x = 10, .y = 10});
  open({.caption = "Shown one", .x = 300, .y = 10});
  XIconifyWindow(minimised.connection(), minimised.handle(), DefaultScreen(minimised.connection()));
  XSync(minimised.connection(), False);
  ASSERT_TRUE(eventually([&] {
    XWindowAttributes a;
    return XGetWindowAttributes(minimised.connection(), minimised.handle(), &a) != 0 &&
           a.map_state == IsUnmapped;
  }));
  EXPECT_EQ(listed_eventually({{"Shown one", kSelf}, {"Minimised one", kSelf}}),
            (std::vector<WindowInfo>{{"Shown one", kSelf}, {"Minimised one", kSelf}}));
  EXPECT_EQ(window::find_target_window("minimised"), minimised.handle());
}

// A request to the window manager, as a pager sends it.
void ask_window_manager(::Display* d, Window window, const char* message, long value) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, message, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = value;
  e.xclient.data.l[1] = 2;  // from a pager
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(d, False);
}

bool is_unmapped(const TestWindow& w) {
  XWindowAttributes a;
  return XGetWindowAttributes(w.connection(), w.handle(), &a) != 0 && a.map_state == IsUnmapped;
}

TEST_P(X11Desktop, WindowsOnTheOtherDesktopAreListedAndFoundButWithdrawnOnesAreNot) {
  if (!GetParam()) GTEST_SKIP() << "only a window manager keeps desktops";
  auto& here = open({.caption = "Here", .x = 10, .y = 10});
  ::Display* d = here.connection();
  const Window root = DefaultRootWindow(d);
  ask_window_manager(d, root, "_NET_NUMBER_OF_DESKTOPS", 2);

  struct Case {
    const char* caption;
    bool minimise;
    // openbox marks a window on a desktop not shown as iconic; other window managers
    // leave it in the normal state, which the case then writes itself.
    bool normal_state;
    bool withdraw;
    bool counts;
  };
  const std::array<Case, 4> cases{{
      {"Away plain", false, false, false, true},
      {"Away minimised", true, false, false, true},
      {"Away normal", false, true, false, true},
      {"Away withdrawn", false, false, true, false},
  }};
  for (const Case& c : cases) {
    auto& w = open({.caption = c.caption, .x = 300, .y = 10});
    ::Display* wd = w.connection();
    ask_window_manager(wd, w.handle(), "_NET_WM_DESKTOP", 1);
    ASSERT_TRUE(eventually([&] { return is_unmapped(w); })) << c.caption;
    if (c.minimise) XIconifyWindow(wd, w.handle(), DefaultScreen(wd));
    if (c.normal_state) {
      const Atom wm_state = XInternAtom(wd, "WM_STATE", False);
      const std::array<long, 2> state{NormalState, 0};
      XChangeProperty(wd, w.handle(), wm_state, wm_state, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(state.data()), 2);
    }
    if (c.withdraw) XWithdrawWindow(wd, w.handle(), DefaultScreen(wd));
    XSync(wd, False);
  }
  auto& desktop = platform::backend().desktop();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Window w = windows_[i + 1]->handle();
    EXPECT_TRUE(eventually([&] { return desktop.is_visible(w) == cases[i].counts; }))
        << cases[i].caption;
    EXPECT_EQ(window::find_target_window(cases[i].caption).value_or(0), cases[i].counts ? w : 0)
        << cases[i].caption;
  }
  auto titles = [] {
    std::set<std::string> out;
    for (const auto& info : window::collect_windows()) out.insert(info.title);
    return out;
  };
  const std::set<std::string> counted{"Here", "Away plain", "Away minimised", "Away normal"};
  EXPECT_TRUE(eventually([&] { return titles() == counted; }));

  // Shown the other desktop, the first window is the one away.
  ask_window_manager(d, root, "_NET_CURRENT_DESKTOP", 1);
  ASSERT_TRUE(eventually([&] { return is_unmapped(here); }));
  EXPECT_TRUE(desktop.is_visible(here.handle()));
  EXPECT_EQ(window::find_target_window("here"), here.handle());
  EXPECT_EQ(titles(), counted);
}

TEST_P(X11Desktop, TargetSearchTakesCaptionThenProcessName) {
  Sleeper sleeper;
  auto& by_name = open({.caption = "Some tool", .x = 10, .y = 10, .pid = sleeper.pid()});
  auto& by_caption = open({.caption = "Untitled - NOTEPAD", .x = 300, .y = 10});
  const std::vector<WindowInfo> order = {{"Untitled - NOTEPAD", kSelf}, {"Some tool", "sleep"}};
  ASSERT_EQ(listed_eventually(order), order);
  EXPECT_EQ(window::find_target_window("notepad"), by_caption.handle());
  EXPECT_EQ(window::find_target_window("SLEEP"), by_name.handle());
  // Both contain the letter o: the one on top wins.
  EXPECT_EQ(window::find_target_window("o"), by_caption.handle());
  EXPECT_FALSE(window::find_target_window("nothing like it"));
}

// A window shown from another host carries that host's pid, which names nothing here.
TEST_P(X11Desktop, ProcessNameOnlyForWindowsOfThisHost) {
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  const std::string here = host;
  struct Case {
    std::optional<std::string> machine;
    std::string process;
  };
  const Case cases[] = {
      {std::nullopt, kSelf}, {here, kSelf}, {here + ".example.org", kSelf},
      {"elsewhere", ""},     {"", ""},
  };
  std::vector<WindowInfo> expected;
  int x = 10;
  for (const Case& c : cases) {
    auto& w = open({.caption = "Window " + std::to_string(x), .x = x, .y = 10});
    if (c.machine) {
      XTextProperty text{};
      text.value = reinterpret_cast<unsigned char*>(const_cast<char*>(c.machine->c_str()));
      text.encoding = XA_STRING;
      text.format = 8;
      text.nitems = c.machine->size();
      XSetWMClientMachine(w.connection(), w.handle(), &text);
      XSync(w.connection(), False);
    }
    expected.insert(expected.begin(), {"Window " + std::to_string(x), c.process});
    x += 100;
  }
  EXPECT_EQ(listed_eventually(expected), expected);
}

TEST(HostNames, SameHost) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"box", "box", true},
      {"Box", "bOX", true},
      {"box", "box.example.org", true},
      {"box.example.org", "box", true},
      {"box.a.org", "box.b.org", false},
      {"box", "boxer", false},
      {"", "", false},
      {"box", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::x11::same_host(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

TEST_P(X11Desktop, ForegroundWindowFollowsTheFocus) {
  EXPECT_EQ(*lib::get_foreground_window(nullptr), R"("")");
  EXPECT_FALSE(window::is_target_focused("alpha"));

  auto& a = open({.caption = "Alpha ✓", .x = 10, .y = 10});
  auto& b = open({.caption = "Beta", .x = 300, .y = 10});
  focus(a);
  EXPECT_EQ(*lib::get_foreground_window(nullptr), R"("Alpha ✓")");
  EXPECT_TRUE(window::is_target_focused("ALPHA"));
  EXPECT_TRUE(window::is_target_focused("test_x"));  // by process name
  EXPECT_FALSE(window::is_target_focused("beta"));
  focus(b);
  EXPECT_EQ(*lib::get_foreground_window(nullptr), R"("Beta")");
  EXPECT_TRUE(window::is_target_focused("beta"));
}

TEST_P(X11Desktop, CaptionsInEveryEncoding) {
  open({.caption = "Gr\u00FC\u00DFe \U0001F600", .x = 10, .y = 10});
  // WM_NAME alone, as Latin-1: "Café".
  open({.caption = "Caf\xE9", .x = 10, .y = 200, .utf8_name = false});
  open({.caption = std::string(600, 'x'), .x = 10, .y = 400});
  const std::vector<WindowInfo> expected = {
      {std::string(511, 'x'), kSelf}, {"Caf\u00E9", kSelf}, {"Gr\u00FC\u00DFe \U0001F600", kSelf}};
  EXPECT_EQ(listed_eventually(expected), expected);
}

TEST_P(X11Desktop, ScreenToClientIsRelativeToTheClientArea) {
  auto& w = open({.caption = "Client", .x = 100, .y = 120});
  const auto [ox, oy] = w.origin();
  const auto client =
      platform::backend().desktop().screen_to_client(w.handle(), {ox + 400, oy + 200});
  ASSERT_TRUE(client);
  EXPECT_EQ(*client, (platform::Point{400, 200}));
  EXPECT_EQ(platform::backend().desktop().screen_to_client(w.handle(), {ox - 3, oy}),
            (platform::Point{-3, 0}));
}

TEST_P(X11Desktop, PaintedWindowReadsBackAsItsColour) {
  auto& w = open({.caption = "Paint", .color = 0xABCDEF, .x = 200, .y = 150});
  const auto [ox, oy] = w.origin();
  EXPECT_TRUE(eventually([&, x = ox, y = oy] {
    auto c = screen::get_pixel_color(x + 20, y + 20);
    return c.ok() && *c == "#ABCDEF";
  }));
  EXPECT_EQ(*lib::get_pixel_color(nullptr, ox + 20, oy + 20), R"("#ABCDEF")");
  EXPECT_EQ(*screen::pixel_matches(ox + 20, oy + 20, "#B0D0F0", 15), true);
  EXPECT_EQ(*screen::pixel_matches(ox + 20, oy + 20, "#B0D0F0", 2), false);
}

TEST_P(X11Desktop, PixelReadsAreClampedToTheScreen) {
  open({.caption = "Edge", .color = 0x00FF7F, .x = 0, .y = 0, .width = 1280, .height = 800});
  ASSERT_TRUE(eventually([] {
    auto c = screen::get_pixel_color(640, 400);
    return c.ok() && *c == "#00FF7F";
  }));
  EXPECT_EQ(*screen::get_pixel_color(-5, 400), *screen::get_pixel_color(0, 400));
  EXPECT_EQ(screen::get_pixel_color(1280, 0).error(), "Area size is invalid");
  EXPECT_EQ(screen::get_pixel_color(0, 800).error(), "Area size is invalid");
  EXPECT_TRUE(screen::get_pixel_color(1279, 799).ok());
}

TEST_P(X11Desktop, ScreenSizeIsTheServers) {
  EXPECT_EQ(*lib::get_screen_size(nullptr), "[1280,800]");
  auto displays = platform::backend().screens().displays();
  ASSERT_TRUE(displays.ok());
  ASSERT_EQ(displays->size(), 1U);
  EXPECT_EQ(displays->front().scale, 1.0F);
}

TEST_P(X11Desktop, ThreadsReadTheDesktopAtOnce) {
  open({.caption = "Shared", .color = 0x123456, .x = 10, .y = 10});
  ASSERT_TRUE(eventually([] { return window::collect_windows().size() == 1; }));
  const auto [ox, oy] = windows_.back()->origin();
  std::array<int, 4> good{};
  std::vector<std::thread> threads;
  for (int& count : good) {
    threads.emplace_back([&count, ox = ox, oy = oy] {
      for (int i = 0; i < 25; ++i) {
        const auto list = window::collect_windows();
        const auto color = screen::get_pixel_color(ox + 5, oy + 5);
        if (list.size() == 1 && list[0].title == "Shared" && color.ok() && *color == "#123456") {
          ++count;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  for (int count : good) EXPECT_EQ(count, 25);
}

TEST_P(X11Desktop, ClosedWindowsReadAsEmpty) {
  auto& desktop = platform::backend().desktop();
  auto& w = open({.caption = "Gone soon", .x = 10, .y = 10});
  const auto handle = w.handle();
  windows_.clear();
  std::array<char16_t, 16> buffer{};
  EXPECT_TRUE(eventually([&] { return !desktop.is_visible(handle); }));
  EXPECT_EQ(desktop.window_text(handle, buffer), 0U);
  EXPECT_EQ(desktop.process_id(handle), 0U);
  EXPECT_FALSE(desktop.screen_to_client(handle, {0, 0}));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, X11Desktop, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "bare"; });

}  // namespace
}  // namespace quillon
