// Recording and hotkey figures:
//  1. time inside record_event per event, on the fake backend (the engine alone) and
//     on X11 (with the real pointer query);
//  2. 5,000 pointer moves injected with XTest as fast as it sends them: how many
//     became steps;
//  3. hotkey latency, from an XTest press to hotkey_triggered.
// The X11 parts share one throwaway Xvfb.

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/hotkey_thread.h"
#include "engine/recording.h"
#include "figures.h"
#include "platform/fake/fake_backend.h"
#include "x11/xtest_injector.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Half the events are moves, a quarter keys and a quarter buttons, by i % 4. Event 1284 is a move
// to (4, 484).
platform::HookEvent event_number(int i) {
  platform::HookEvent e;
  switch (i % 4) {
    case 0:
    case 1:
      e.kind = platform::HookEvent::Kind::Move;
      e.x = i % 1280;
      e.y = i % 800;
      break;
    case 2:
      e.kind = platform::HookEvent::Kind::KeyDown;
      e.vk = 0x41 + static_cast<std::uint32_t>(i % 26);
      break;
    default:
      e.kind = platform::HookEvent::Kind::ButtonDown;
      break;
  }
  return e;
}

// record_event called directly, as the listener would, timing each call.
std::vector<std::chrono::nanoseconds> time_record_event(int count) {
  auto state = engine::AppState::with_profiles({});
  state->flags->recording = true;
  auto [sender, receiver] = engine::make_stop_signal();
  engine::ListenerContext context;
  context.state = state;
  context.stop = std::move(receiver);
  context.previous_event = Clock::now();
  std::vector<std::chrono::nanoseconds> samples;
  samples.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto e = event_number(i);
    // The event is built before the clock starts and the end is read before push_back runs, so a
    // sample holds record_event and the clock reads alone.
    const auto start = Clock::now();
    engine::record_event(context, e);
    samples.push_back(Clock::now() - start);
  }
  return samples;
}

// The listener's own thread on X11, with every call of record_event timed.
void flood_x11(int count) {
  auto state = engine::AppState::with_profiles({});
  state->flags->recording = true;
  auto [sender, receiver] = engine::make_stop_signal();
  engine::ListenerContext context;
  context.state = state;
  context.stop = std::move(receiver);
  context.previous_event = Clock::now();
  std::vector<std::chrono::nanoseconds> samples;
  std::atomic<bool> stop{false};
  std::atomic<bool> seen{false};
  std::thread listener([&] {
    auto hook = platform::backend().new_hook_listener();
    (void)hook->listen(
        [&](const platform::HookEvent& e) {
          seen = true;
          const auto start = Clock::now();
          engine::record_event(context, e);
          samples.push_back(Clock::now() - start);
        },
        [&] { return stop.load(); });
  });

  test::Injector inject;
  // Probe moves until the listener sees input, then start from a clean slate.
  while (!seen) {
    inject.move(1, 1);
    std::this_thread::sleep_for(5ms);
  }
  std::this_thread::sleep_for(200ms);
  // The probe moves have left steps and samples of their own, so these two counts mark where the
  // flood's begin.
  const std::size_t before = state->recorded_steps.copy().size();
  const std::size_t samples_before = samples.size();

  const auto start = Clock::now();
  inject.flood_moves(count);
  const auto sent = Clock::now() - start;
  // Wait until the steps stop growing.
  std::size_t last = 0;
  // Ends when two counts 100 ms apart agree: 3000, 5001, 5001 stops at the third. As last starts
  // at 0, it also stops at once if no step was recorded.
  for (;;) {
    std::this_thread::sleep_for(100ms);
    const std::size_t now = state->recorded_steps.copy().size();
    if (now == last) break;
    last = now;
  }
  stop = true;
  listener.join();

  std::size_t moves = 0;
  const auto steps = state->recorded_steps.copy();
  for (std::size_t i = before; i < steps.size(); ++i) {
    if (std::holds_alternative<model::MouseMove>(steps[i].action)) ++moves;
  }
  // min caps the moves at count so that the unsigned subtraction can't wrap: 5001 moves recorded
  // of 5000 sent print 0 lost.
  std::printf("XTest sent %d moves in %.1f ms; recorded %zu MouseMove steps (%zu lost)\n", count,
              std::chrono::duration<double, std::milli>(sent).count(), moves,
              static_cast<std::size_t>(count) - std::min(moves, static_cast<std::size_t>(count)));
  bench::print_figures(
      "record_event on X11 listener, 5000 moves",
      {samples.begin() + static_cast<std::ptrdiff_t>(samples_before), samples.end()});
}

// Notes when each emit arrives and ignores its name and payload, so any event counts as a trigger.
// The mutex guards times, which emit fills while the benchmark thread polls count.
class TimedEmitter final : public engine::Emitter {
 public:
  void emit(std::string_view, std::string) override {
    std::lock_guard lock(mutex);
    times.push_back(Clock::now());
  }
  std::mutex mutex;
  std::vector<Clock::time_point> times;
  std::size_t count() {
    std::lock_guard lock(mutex);
    return times.size();
  }
};

void hotkey_latency(int presses) {
  auto emitter = std::make_shared<TimedEmitter>();
  (void)engine::spawn_hotkey_thread({engine::HotkeyBinding{"p", "Ctrl+F5", 1}}, emitter);
  test::Injector inject;
  auto press = [&] {
    inject.key("Control_L", true);
    inject.tap("F5");
    inject.key("Control_L", false);
  };
  // A press made before the thread watches the keys may go unnoticed, so this repeats until one
  // gets through. The pause after it lets triggers still under way arrive before the counting
  // starts.
  while (emitter->count() == 0) {
    press();
    std::this_thread::sleep_for(20ms);
  }
  std::this_thread::sleep_for(50ms);
  std::vector<std::chrono::nanoseconds> samples;
  for (int i = 0; i < presses; ++i) {
    // Counted before the press, so a trigger that arrives at once still ends the wait below. The
    // pause comes to 3000 us for i = 0, 12896 for i = 8 and 4133 for i = 9.
    const std::size_t n = emitter->count();
    // Spread the presses over the thread's 10 ms poll.
    std::this_thread::sleep_for(std::chrono::microseconds(3000 + (i * 1237) % 10000));
    // Control goes down before the clock starts, so only the press that completes the hotkey is
    // timed.
    inject.key("Control_L", true);
    const auto start = Clock::now();
    inject.key("F5", true);
    while (emitter->count() == n) std::this_thread::sleep_for(50us);
    // The time stamp taken in emit is used, so the 50 us polling sleep adds nothing to the sample.
    // The mutex is held to the end of this pass, so count, which locks it too, must not be called
    // from here on.
    std::lock_guard lock(emitter->mutex);
    samples.push_back(emitter->times.back() - start);
    inject.key("F5", false);
    inject.key("Control_L", false);
  }
  bench::print_figures("hotkey press to hotkey_triggered", samples);
}

}  // namespace
}  // namespace quillon

int main() {
  using namespace quillon;
  // Both time_record_event runs execute the same code and differ by the backend installed
  // beforehand, so the fake run has to come before shared_x11_backend.
  platform::fake::install_fake_backend();
  bench::print_figures("record_event, fake backend (200000 events)", time_record_event(200000));

  if (const std::string error = test::shared_x11_backend(); !error.empty()) {
    std::fprintf(stderr, "no X server: %s\n", error.c_str());
    return 1;
  }
  bench::print_figures("record_event, x11 pointer query (20000 events)", time_record_event(20000));
  flood_x11(5000);
  hotkey_latency(300);
  return 0;
}
