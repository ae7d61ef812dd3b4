// The engine alone on $DISPLAY, for the playback benchmark's side-by-side: plays N
// MouseMove or KeyPress steps through the whole playback task, without the program's
// window, and prints "seconds S".
//   bench_engine_alone moves|keys N
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/x11/x11_backend.h"
#include "support/play_to_end.h"

int main(int argc, char** argv) {
  using namespace quillon;
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_engine_alone moves|keys N\n");
    return 2;
  }
  const std::string kind = argv[1];
  const std::size_t steps = std::strtoul(argv[2], nullptr, 10);
  model::MacroProfile p;
  p.id = kind;
  p.loop_count = 1;
  for (std::size_t i = 0; i < steps; ++i) {
    // The points run.mjs plays: every move changes the position.
    const int x = 100 + static_cast<int>(i % 500);
    const int y = 100 + static_cast<int>((i * 7) % 400);
    if (kind == "moves") {
      p.steps.push_back({"s", model::MouseMove{x, y}, true, ""});
    } else {
      p.steps.push_back({"s", model::KeyPress{"a"}, true, ""});
    }
  }
  platform::install_backend(platform::x11::make_backend());
  const auto start = std::chrono::steady_clock::now();
  const auto events = bench::play_to_end(std::move(p));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  platform::install_backend(nullptr);
  if (events.size() != steps + 1 || events.back().name != "macro_stopped") {
    std::fprintf(stderr, "the run did not play every step\n");
    return 1;
  }
  std::printf("seconds %.6f\n", took.count());
  return 0;
}
