// Playback timing, measured through the whole playback task:
//  1. Delay steps of 10 ms on the real runtime (fake platform): the gap between two
//     macro_step events less 10 ms is the overshoot of one delay plus the step's
//     own cost. Median and 99th percentile over the runs.
//  2. Steps per second through XTest on a throwaway Xvfb: moves, clicks and key
//     presses, each a profile of many steps played to its end.
// Run by hand: build/ci/bench/engine/bench_playback [delay-runs] [x11-steps]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/event_log.h"
#include "platform/backend.h"
#include "platform/fake/fake_backend.h"
#include "platform/x11/x11_backend.h"
#include "support/play_to_end.h"
#include "support/x_server.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

model::MacroProfile profile_of(model::ActionType action, std::size_t count) {
  model::MacroProfile p;
  p.id = "bench";
  p.loop_count = 1;
  p.steps.assign(count, model::MacroStep{"s", std::move(action), true, ""});
  return p;
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)));
  return v[std::min(i, v.size() - 1)];
}

void delay_accuracy(std::size_t runs) {
  platform::fake::install_fake_backend();
  const auto events = bench::play_to_end(profile_of(model::Delay{10}, runs + 1));
  std::vector<double> overshoot_ms;
  for (std::size_t i = 1; i < events.size(); ++i) {
    if (events[i].name != "macro_step" || events[i - 1].name != "macro_step") continue;
    const std::chrono::duration<double, std::milli> gap = events[i].at - events[i - 1].at;
    overshoot_ms.push_back(gap.count() - 10.0);
  }
  std::printf("Delay 10 ms, %zu runs: overshoot median %.3f ms, p99 %.3f ms, max %.3f ms\n",
              overshoot_ms.size(), percentile(overshoot_ms, 0.5), percentile(overshoot_ms, 0.99),
              percentile(overshoot_ms, 1.0));
}

void xtest_rate(const char* what, model::ActionType action, std::size_t steps) {
  const auto start = Clock::now();
  const auto events = bench::play_to_end(profile_of(std::move(action), steps));
  const std::chrono::duration<double> took = Clock::now() - start;
  if (events.empty() || events.back().name != "macro_stopped" || events.size() != steps + 1) {
    std::printf("%s: the run failed (%s)\n", what,
                events.size() >= 2 ? events[events.size() - 2].payload.c_str() : "no events");
    return;
  }
  std::printf("XTest %s: %zu steps in %.3f s, %.0f steps/s\n", what, steps, took.count(),
              static_cast<double>(steps) / took.count());
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
  using namespace quillon;
  const std::size_t runs = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 300;
  const std::size_t steps = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 2000;
  delay_accuracy(runs);

  auto server = test::XServer::start();
  if (!server.ok()) {
    std::printf("no X server: %s\n", server.error().c_str());
    return 1;
  }
  platform::install_backend(platform::x11::make_backend());
  xtest_rate("MouseMove", model::MouseMove{400, 300}, steps);
  xtest_rate("MouseClick", model::MouseClick{410, 310, model::MouseButton::Left}, steps);
  xtest_rate("KeyPress", model::KeyPress{"a"}, steps);
  platform::install_backend(nullptr);
  return 0;
}
