// Steps per second of MouseMove, KeyPress and MouseClick played through the whole
// playback task, next to two peers on the same Xvfb with openbox in the same run:
//  - xdotool doing the same moves (one "mousemove x y" command per step), the same
//    keys ("key --delay 0" with one key per step) and the same clicks ("mousemove x
//    y click 1" per step, and again with "click --delay 0 1"), all chained in one
//    process;
//  - a bare XTest loop on one connection, one XSync per step as the engine does.
// The clicks alternate between two windows, and each contender's clicks are
// checked: every press and release must arrive at its own step's point. An XRecord
// listener counts what the server applied. Each rate is the median of three
// rounds, taken in turn so that load on the machine falls on every contender alike.
// Last, how long a scroll of 2147483647 notches runs on after a stop.
//
// Output, one fact a line, for scripts:
//   humanization enabled=0 click_jitter_px=0 delay_variance_pct=0 bezier_movement=0 ...
//   rate <profile> <contender> <steps per second> applied=<events>/<expected> wrong=<n>
//   ratio <profile> <contender>/<contender> <ratio>
//   stop_latency_ms median=<ms> max=<ms> runs=<n>
// Run by hand: build/ci/bench/input/bench_input [steps]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/backend.h"
#include "platform/x11/x11_backend.h"
#include "support/play_to_end.h"
#include "support/x_server.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

// The point of step i: moves that change the position every time.
int move_x(std::size_t i) {
  return 100 + static_cast<int>(i % 500);
}
int move_y(std::size_t i) {
  return 100 + static_cast<int>((i * 7) % 400);
}

model::MacroProfile moves(std::size_t count) {
  model::MacroProfile p;
  p.id = "moves";
  p.loop_count = 1;
  for (std::size_t i = 0; i < count; ++i) {
    p.steps.push_back({"s", model::MouseMove{move_x(i), move_y(i)}, true, ""});
  }
  return p;
}

// Clicks that alternate between the points a and b.
model::MacroProfile clicks(std::size_t count, int ax, int ay, int bx, int by) {
  model::MacroProfile p;
  p.id = "clicks";
  p.loop_count = static_cast<std::uint32_t>(count / 2);
  p.steps = {{"a", model::MouseClick{ax, ay, model::MouseButton::Left}, true, ""},
             {"b", model::MouseClick{bx, by, model::MouseButton::Left}, true, ""}};
  return p;
}

model::MacroProfile huge_scroll(int x, int y) {
  model::MacroProfile p;
  p.id = "scroll";
  p.loop_count = 1;
  p.steps = {{"s", model::Scroll{x, y, model::ScrollDir::Down, 2147483647}, true, ""}};
  return p;
}

model::MacroProfile keys(std::size_t count) {
  model::MacroProfile p;
  p.id = "keys";
  p.loop_count = 1;
  p.steps.assign(count, model::MacroStep{"s", model::KeyPress{"a"}, true, ""});
  return p;
}

// Seconds to play the profile to its end; negative when the run failed.
double play(model::MacroProfile profile) {
  const std::size_t steps = profile.steps.size() * profile.loop_count;
  const auto start = Clock::now();
  const auto events = bench::play_to_end(std::move(profile));
  const std::chrono::duration<double> took = Clock::now() - start;
  if (events.size() != steps + 1 || events.back().name != "macro_stopped") return -1;
  return took.count();
}

// Milliseconds from a stop to the end of the run, the run stopped while its one
// step scrolls; negative when the run never got going.
double stop_latency(const model::MacroProfile& profile) {
  auto state = engine::AppState::with_profiles({});
  auto log = std::make_shared<test::EventLog>();
  auto [sender, receiver] = engine::make_stop_signal();
  auto generation = engine::claim_run(*state, std::move(sender), profile.id);
  asio::thread_pool pool(2);
  engine::PlaybackRun run{profile, state->flags, std::move(receiver), log, state, *generation};
  auto done = asio::co_spawn(pool, engine::playback_task(std::move(run)), asio::use_future);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (done.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return -1;
  const auto stopped = Clock::now();
  engine::stop_run(*state);
  done.wait();
  const std::chrono::duration<double, std::milli> took = Clock::now() - stopped;
  return took.count();
}

}  // namespace
}  // namespace quillon

// After the profiles: Xlib's KeyPress and None macros break the model's names.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "input/server_counter.h"
#include "support/test_window.h"
// clang-format on

namespace quillon {
namespace {

// Seconds xdotool takes for the arguments; negative when it failed.
double xdotool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  static char name[] = "xdotool";
  argv.push_back(name);
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const std::chrono::duration<double> took = Clock::now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

std::vector<std::string> xdotool_moves(std::size_t count) {
  std::vector<std::string> args;
  for (std::size_t i = 0; i < count; ++i) {
    args.insert(args.end(), {"mousemove", std::to_string(move_x(i)), std::to_string(move_y(i))});
  }
  return args;
}

struct Points {
  int ax, ay, bx, by;
};

// delay: xdotool's own pause after each click, in ms; empty for its default.
std::vector<std::string> xdotool_clicks(std::size_t count, Points p, const char* delay) {
  std::vector<std::string> args;
  for (std::size_t i = 0; i < count; ++i) {
    const bool a = i % 2 == 0;
    args.insert(args.end(),
                {"mousemove", std::to_string(a ? p.ax : p.bx), std::to_string(a ? p.ay : p.by)});
    args.emplace_back("click");
    if (*delay != '\0') args.insert(args.end(), {"--delay", delay});
    args.emplace_back("1");
  }
  return args;
}

double raw_clicks(::Display* d, std::size_t count, Points p) {
  const auto start = Clock::now();
  for (std::size_t i = 0; i < count; ++i) {
    const bool a = i % 2 == 0;
    XTestFakeMotionEvent(d, DefaultScreen(d), a ? p.ax : p.bx, a ? p.ay : p.by, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
  }
  const std::chrono::duration<double> took = Clock::now() - start;
  return took.count();
}

std::vector<std::string> xdotool_keys(std::size_t count) {
  std::vector<std::string> args{"key", "--delay", "0"};
  args.insert(args.end(), count, "a");
  return args;
}

double raw_moves(::Display* d, std::size_t count) {
  const auto start = Clock::now();
  for (std::size_t i = 0; i < count; ++i) {
    XTestFakeMotionEvent(d, DefaultScreen(d), move_x(i), move_y(i), CurrentTime);
    XSync(d, False);
  }
  const std::chrono::duration<double> took = Clock::now() - start;
  return took.count();
}

double raw_keys(::Display* d, std::size_t count) {
  const KeyCode a = XKeysymToKeycode(d, XK_a);
  const auto start = Clock::now();
  for (std::size_t i = 0; i < count; ++i) {
    XTestFakeKeyEvent(d, a, True, CurrentTime);
    XTestFakeKeyEvent(d, a, False, CurrentTime);
    XSync(d, False);
  }
  const std::chrono::duration<double> took = Clock::now() - start;
  return took.count();
}

struct Contender {
  const char* name;
  std::function<double()> seconds;
  std::vector<double> rates;
  std::uint64_t applied = 0;  // in the last round
  std::uint64_t wrong = 0;    // in all rounds
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// What a round is measured by: the count of the server's events that it must
// have applied, and a check of the round that gives its wrong events.
struct Measure {
  std::function<std::uint64_t(const bench::ServerCounter::Counts&)> applied;
  std::uint64_t expected = 0;
  std::function<std::uint64_t()> wrong = [] { return std::uint64_t{0}; };
};

// Waits (up to 2 s) until the server shows no button down. A contender that got its
// clicks wrong can leave a release held by the window manager's grab, which would
// otherwise be let go, misplaced, in the next contender's round.
void wait_buttons_up(::Display* d) {
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  for (;;) {
    Window root = 0;
    Window child = 0;
    int rx = 0;
    int ry = 0;
    int wx = 0;
    int wy = 0;
    unsigned int mask = 0;
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &wx, &wy, &mask);
    constexpr unsigned int kButtons =
        Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;
    if ((mask & kButtons) == 0 || Clock::now() > deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Runs the engine and its two peers three times in turn and prints their median
// rates, what reached the server and the engine's ratios; false when one failed.
bool race(const char* what, std::size_t steps, ::Display* d, bench::ServerCounter& counter,
          const Measure& measure, std::vector<Contender> contenders) {
  for (int round = 0; round < 3; ++round) {
    for (auto& c : contenders) {
      wait_buttons_up(d);
      (void)measure.wrong();
      (void)counter.take();
      const double s = c.seconds();
      if (s <= 0) {
        std::printf("failed %s %s\n", what, c.name);
        return false;
      }
      c.rates.push_back(static_cast<double>(steps) / s);
      c.applied = measure.applied(counter.take());
      c.wrong += measure.wrong();
    }
  }
  for (const auto& c : contenders) {
    std::printf("rate %s %s %.0f applied=%llu/%llu wrong=%llu\n", what, c.name, median(c.rates),
                static_cast<unsigned long long>(c.applied),
                static_cast<unsigned long long>(measure.expected),
                static_cast<unsigned long long>(c.wrong));
  }
  const double engine = median(contenders[0].rates);
  for (std::size_t i = 1; i < contenders.size(); ++i) {
    std::printf("ratio %s %s/%s %.2f\n", what, contenders[0].name, contenders[i].name,
                engine / median(contenders[i].rates));
  }
  std::fflush(stdout);
  return true;
}

// Button events that arrived anywhere but at the point of their own click: each
// window's presses and releases at its own point are right, all else is wrong.
std::uint64_t misplaced(test::TestWindow& a, test::TestWindow& b, Points p) {
  std::uint64_t wrong = 0;
  for (auto* w : {&a, &b}) {
    XSync(w->connection(), False);
    w->pump();
    const int x = w == &a ? p.ax : p.bx;
    const int y = w == &a ? p.ay : p.by;
    for (const XEvent& e : w->events()) {
      if (e.type != ButtonPress && e.type != ButtonRelease) continue;
      if (e.xbutton.x_root != x || e.xbutton.y_root != y) ++wrong;
    }
    w->clear_events();
  }
  return wrong;
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
  using namespace quillon;
  const std::size_t steps = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
  // Clicks wait for the window manager, and xdotool pauses after each: fewer of them.
  const std::size_t click_steps = std::max<std::size_t>(2, steps / 50 / 2 * 2);

  auto server = test::XServer::start({.window_manager = true});
  if (!server.ok()) {
    std::printf("no X server: %s\n", server.error().c_str());
    return 1;
  }
  auto previous = platform::install_backend(platform::x11::make_backend());
  ::Display* raw = XOpenDisplay(nullptr);
  if (raw == nullptr) return 1;
  bench::ServerCounter counter;
  if (!counter.start()) {
    std::printf("no RECORD extension\n");
    return 1;
  }
  auto a = test::TestWindow::open({.caption = "A", .x = 50, .y = 100, .width = 300});
  auto b = test::TestWindow::open({.caption = "B", .x = 700, .y = 100, .width = 300});
  if (!a.ok() || !b.ok()) return 1;
  const auto [ax, ay] = (*a)->origin();
  const auto [bx, by] = (*b)->origin();
  const Points points{ax + 40, ay + 50, bx + 150, by + 70};

  const auto move_profile = moves(steps);
  const auto key_profile = keys(steps);
  const auto click_profile = clicks(click_steps, points.ax, points.ay, points.bx, points.by);
  const auto move_args = xdotool_moves(steps);
  const auto key_args = xdotool_keys(steps);
  const auto click_args = xdotool_clicks(click_steps, points, "");
  const auto quick_click_args = xdotool_clicks(click_steps, points, "0");

  const auto& h = move_profile.humanization;
  std::printf(
      "humanization enabled=%d click_jitter_px=%u delay_variance_pct=%u bezier_movement=%d "
      "move_speed_ms=%llu\n",
      h.enabled ? 1 : 0, h.click_jitter_px, h.delay_variance_pct, h.bezier_movement ? 1 : 0,
      static_cast<unsigned long long>(h.move_speed_ms));

  using Counts = bench::ServerCounter::Counts;
  const bool ran =
      race("MouseMove", steps, raw, counter, {[](const Counts& c) { return c.motions; }, steps},
           {{"engine", [&] { return play(move_profile); }, {}},
            {"xdotool", [&] { return xdotool(move_args); }, {}},
            {"xtest_loop", [&] { return raw_moves(raw, steps); }, {}}}) &&
      race("KeyPress", steps, raw, counter, {[](const Counts& c) { return c.keys; }, 2 * steps},
           {{"engine", [&] { return play(key_profile); }, {}},
            {"xdotool", [&] { return xdotool(key_args); }, {}},
            {"xtest_loop", [&] { return raw_keys(raw, steps); }, {}}}) &&
      race("MouseClick", click_steps, raw, counter,
           {[](const Counts& c) { return c.buttons; }, 2 * click_steps,
            [&] { return misplaced(**a, **b, points); }},
           {{"engine", [&] { return play(click_profile); }, {}},
            {"xdotool", [&] { return xdotool(click_args); }, {}},
            {"xdotool_delay0", [&] { return xdotool(quick_click_args); }, {}},
            {"xtest_loop", [&] { return raw_clicks(raw, click_steps, points); }, {}}});

  std::vector<double> latencies;
  const auto scroll = huge_scroll(points.ax, points.ay);
  for (int run = 0; ran && run < 5; ++run) {
    const double ms = stop_latency(scroll);
    if (ms >= 0) latencies.push_back(ms);
  }
  if (!latencies.empty()) {
    std::printf("stop_latency_ms median=%.2f max=%.2f runs=%zu limit=100\n", median(latencies),
                *std::max_element(latencies.begin(), latencies.end()), latencies.size());
  }

  XCloseDisplay(raw);
  platform::install_backend(std::move(previous));
  return ran && !latencies.empty() ? 0 : 1;
}
