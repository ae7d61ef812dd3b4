// Steps per second of MouseMove and KeyPress played through the whole playback
// task, next to two peers on the same Xvfb in the same run:
//  - xdotool doing the same moves (one "mousemove x y" command per step) and the
//    same keys ("key --delay 0" with one key per step), all chained in one process;
//  - a bare XTest loop on one connection, one XSync per event.
// Each rate is the median of three rounds, taken in turn so that load on the
// machine falls on every contender alike.
// Run by hand: build/ci/bench/input/bench_input [steps]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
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

model::MacroProfile keys(std::size_t count) {
  model::MacroProfile p;
  p.id = "keys";
  p.loop_count = 1;
  p.steps.assign(count, model::MacroStep{"s", model::KeyPress{"a"}, true, ""});
  return p;
}

// Seconds to play the profile to its end; negative when the run failed.
double play(model::MacroProfile profile) {
  const std::size_t steps = profile.steps.size();
  const auto start = Clock::now();
  const auto events = bench::play_to_end(std::move(profile));
  const std::chrono::duration<double> took = Clock::now() - start;
  if (events.size() != steps + 1 || events.back().name != "macro_stopped") return -1;
  return took.count();
}

}  // namespace
}  // namespace quillon

// After the profiles: Xlib's KeyPress and None macros break the model's names.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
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
    XSync(d, False);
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
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the engine and its two peers three times in turn and prints their median
// rates and the engine's ratios; false when one failed.
bool race(const char* what, std::size_t steps, std::vector<Contender> contenders) {
  std::printf("%zu %s steps:\n", steps, what);
  for (int round = 0; round < 3; ++round) {
    for (auto& c : contenders) {
      const double s = c.seconds();
      if (s <= 0) {
        std::printf("%s failed\n", c.name);
        return false;
      }
      c.rates.push_back(static_cast<double>(steps) / s);
    }
  }
  for (const auto& c : contenders) std::printf("  %-28s %9.0f /s\n", c.name, median(c.rates));
  const double engine = median(contenders[0].rates);
  std::printf("  engine / %s %.2fx, engine / XTest loop %.2fx\n", contenders[1].name,
              engine / median(contenders[1].rates), engine / median(contenders[2].rates));
  return true;
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
  using namespace quillon;
  const std::size_t steps = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;

  auto server = test::XServer::start();
  if (!server.ok()) {
    std::printf("no X server: %s\n", server.error().c_str());
    return 1;
  }
  platform::install_backend(platform::x11::make_backend());
  ::Display* raw = XOpenDisplay(nullptr);
  if (raw == nullptr) return 1;

  const auto move_profile = moves(steps);
  const auto key_profile = keys(steps);
  const auto move_args = xdotool_moves(steps);
  const auto key_args = xdotool_keys(steps);

  const bool ran =
      race("MouseMove", steps,
           {{"engine", [&] { return play(move_profile); }, {}},
            {"xdotool mousemove", [&] { return xdotool(move_args); }, {}},
            {"XTest loop, XSync per event", [&] { return raw_moves(raw, steps); }, {}}}) &&
      race("KeyPress", steps,
           {{"engine", [&] { return play(key_profile); }, {}},
            {"xdotool key --delay 0", [&] { return xdotool(key_args); }, {}},
            {"XTest loop, XSync per event", [&] { return raw_keys(raw, steps); }, {}}});
  XCloseDisplay(raw);
  platform::install_backend(nullptr);
  return ran ? 0 : 1;
}
