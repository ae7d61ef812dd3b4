// The hotkey thread against a bare client, in one run on one Xvfb:
//  - the hotkey thread as the program starts it (spawn_hotkey_thread on the x11
//    backend), its time from an XTest key press to its hotkey_triggered emit;
//  - a bare client that holds an XGrabKey and blocks in XNextEvent, its time from the
//    same kind of press to the KeyPress in hand.
// Presses alternate between the two, a few milliseconds apart, so that each waiter
// is asleep when its press comes. Then both sit idle and their wake-ups are counted
// from /proc (voluntary context switches: one per return from a sleep).
// Run by hand: build/ci/bench/hotkey/bench_hotkey [presses]

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/hotkey_thread.h"
#include "platform/backend.h"
#include "platform/x11/x11_backend.h"
#include "support/thread_wakeups.h"
#include "support/x_server.h"

// After the engine's headers: Xlib's macros clash with their names.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The moment the latest press was reported, by whichever side it was meant for.
class Arrival {
 public:
  void mark() {
    std::lock_guard lock(mutex_);
    at_ = Clock::now();
    changed_.notify_all();
  }
  std::optional<Clock::time_point> wait_after(Clock::time_point t0) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, 2s, [&] { return at_ >= t0; })) return std::nullopt;
    return at_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  Clock::time_point at_{};
};

class MarkingEmitter final : public quillon::engine::Emitter {
 public:
  explicit MarkingEmitter(Arrival& arrival) : arrival_(arrival) {}
  void emit(std::string_view, std::string) override { arrival_.mark(); }

 private:
  Arrival& arrival_;
};

std::set<long> task_ids() {
  std::set<long> out;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
    out.insert(std::stol(e.path().filename().string()));
  }
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillon;
  const int presses = argc > 1 ? std::atoi(argv[1]) : 200;
  auto server = test::XServer::start();
  if (!server.ok()) {
    std::printf("no X server: %s\n", server.error().c_str());
    return 1;
  }
  platform::install_backend(platform::x11::make_backend());

  Arrival program_arrival;
  Arrival bare_arrival;
  const auto before = task_ids();
  (void)engine::spawn_hotkey_thread({engine::HotkeyBinding{"p", "Ctrl+Shift+F8", 1}},
                                    std::make_shared<MarkingEmitter>(program_arrival));

  std::atomic<long> bare_tid{0};
  std::atomic<bool> bare_ready{false};
  std::thread([&] {
    ::Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return;
    XGrabKey(d, XKeysymToKeycode(d, XK_F9), ControlMask | ShiftMask, DefaultRootWindow(d), False,
             GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    bare_tid = static_cast<long>(syscall(SYS_gettid));
    bare_ready = true;
    for (;;) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == KeyPress) bare_arrival.mark();
    }
  }).detach();

  ::Display* inject = XOpenDisplay(nullptr);
  if (inject == nullptr) return 1;
  const KeyCode ctrl = XKeysymToKeycode(inject, XK_Control_L);
  const KeyCode shift = XKeysymToKeycode(inject, XK_Shift_L);
  auto press = [&](KeySym key, Arrival& arrival) -> std::optional<double> {
    const KeyCode code = XKeysymToKeycode(inject, key);
    XTestFakeKeyEvent(inject, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(inject, shift, True, CurrentTime);
    XSync(inject, False);
    const auto t0 = Clock::now();
    XTestFakeKeyEvent(inject, code, True, CurrentTime);
    XFlush(inject);
    const auto at = arrival.wait_after(t0);
    XTestFakeKeyEvent(inject, code, False, CurrentTime);
    XTestFakeKeyEvent(inject, shift, False, CurrentTime);
    XTestFakeKeyEvent(inject, ctrl, False, CurrentTime);
    XSync(inject, False);
    if (!at) return std::nullopt;
    return std::chrono::duration<double, std::milli>(*at - t0).count();
  };

  // Both sides ready: the hotkey thread has grabbed once a press of it is reported.
  const auto deadline = Clock::now() + 10s;
  while (!bare_ready && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
  while (!press(XK_F8, program_arrival) && Clock::now() < deadline) {
  }
  std::vector<long> hotkey_tids;
  for (long t : task_ids()) {
    if (!before.contains(t) && t != bare_tid) hotkey_tids.push_back(t);
  }

  std::vector<double> program;
  std::vector<double> bare;
  for (int i = 0; i < presses; ++i) {
    std::this_thread::sleep_for(3ms);
    if (auto ms = press(XK_F8, program_arrival)) program.push_back(*ms);
    std::this_thread::sleep_for(3ms);
    if (auto ms = press(XK_F9, bare_arrival)) bare.push_back(*ms);
  }

  // Idle: nothing pressed, nothing sent.
  constexpr auto kIdle = 3s;
  std::this_thread::sleep_for(100ms);
  std::vector<long> start(hotkey_tids.size());
  std::transform(hotkey_tids.begin(), hotkey_tids.end(), start.begin(),
                 quillon::test::voluntary_switches);
  const long bare_start = quillon::test::voluntary_switches(bare_tid);
  std::this_thread::sleep_for(kIdle);
  long hotkey_wakes = 0;
  for (std::size_t i = 0; i < hotkey_tids.size(); ++i) {
    hotkey_wakes += quillon::test::voluntary_switches(hotkey_tids[i]) - start[i];
  }
  const long bare_wakes = quillon::test::voluntary_switches(bare_tid) - bare_start;

  std::printf("%d presses each, alternating; %zu and %zu reported\n", presses, program.size(),
              bare.size());
  std::printf("  %-34s median %.3f ms  p90 %.3f ms\n", "hotkey thread (press to emit)",
              median(program), percentile(program, 0.9));
  std::printf("  %-34s median %.3f ms  p90 %.3f ms\n", "bare XGrabKey client (XNextEvent)",
              median(bare), percentile(bare, 0.9));
  const double ratio = median(program) / median(bare);
  std::printf("  hotkey thread / bare client %.2fx (target <= 2x: %s)\n", ratio,
              ratio <= 2 ? "met" : "NOT met");
  std::printf("  idle wake-ups over %lld s: hotkey thread%s %ld, bare client %ld (target 0: %s)\n",
              static_cast<long long>(std::chrono::seconds(kIdle).count()),
              hotkey_tids.size() == 1 ? "" : "s", hotkey_wakes, bare_wakes,
              hotkey_wakes == 0 ? "met" : "NOT met");
  const bool all = program.size() == static_cast<std::size_t>(presses) &&
                   bare.size() == static_cast<std::size_t>(presses);
  std::fflush(stdout);
  // The hotkey thread and the bare client never end, and their connections would
  // report the server's going as an error: leave without unwinding.
  std::_Exit(all ? 0 : 1);
}
