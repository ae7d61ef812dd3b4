// How long the desktop queries take on a real X server with 20 windows open: the
// target search runs once per playback pass, the focus check once per held step,
// the pixel read once per 50 ms poll of a pixel wait.
#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/x11/x11_backend.h"
#include "screen/pixel.h"
#include "window/enumeration.h"
#include "window/focus.h"
// clang-format off
#include "support/test_window.h"
#include "support/x_server.h"
// clang-format on

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace quillon;

// One server with its windows at a time; the benchmarks of one kind run in a row.
class Desktop {
 public:
  explicit Desktop(bool window_manager) : window_manager_(window_manager) {
    auto server = test::XServer::start({.window_manager = window_manager});
    if (!server.ok()) throw std::runtime_error(server.error());
    server_ = std::move(*server);
    for (int i = 0; i < 20; ++i) {
      auto w = test::TestWindow::open(
          {.caption = "window " + std::to_string(i), .x = 20 * i, .y = 20 * i});
      if (!w.ok()) throw std::runtime_error(w.error());
      windows_.push_back(std::move(*w));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    platform::install_backend(platform::x11::make_backend());
  }
  ~Desktop() {
    platform::install_backend(nullptr);
    windows_.clear();
  }
  bool window_manager() const { return window_manager_; }

 private:
  bool window_manager_;
  std::unique_ptr<test::XServer> server_;
  std::vector<std::unique_ptr<test::TestWindow>> windows_;
};

std::optional<Desktop> desktop;

void use(bool window_manager) {
  if (desktop && desktop->window_manager() == window_manager) return;
  desktop.reset();
  desktop.emplace(window_manager);
}

void search_miss(benchmark::State& state, bool wm) {
  use(wm);
  for (auto _ : state) benchmark::DoNotOptimize(window::find_target_window("no such window"));
}
void list(benchmark::State& state, bool wm) {
  use(wm);
  for (auto _ : state) benchmark::DoNotOptimize(window::collect_windows());
}
void focus_check(benchmark::State& state, bool wm) {
  use(wm);
  for (auto _ : state) benchmark::DoNotOptimize(window::is_target_focused("window 7"));
}
void pixel(benchmark::State& state, bool wm) {
  use(wm);
  for (auto _ : state) benchmark::DoNotOptimize(screen::get_pixel_color(300, 300));
}

}  // namespace

int main(int argc, char** argv) {
  for (bool wm : {false, true}) {
    const std::string suffix = wm ? "/openbox" : "/bare";
    benchmark::RegisterBenchmark(("find_target_window_miss" + suffix).c_str(), search_miss, wm);
    benchmark::RegisterBenchmark(("collect_windows" + suffix).c_str(), list, wm);
    benchmark::RegisterBenchmark(("is_target_focused" + suffix).c_str(), focus_check, wm);
    benchmark::RegisterBenchmark(("get_pixel_color" + suffix).c_str(), pixel, wm);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  desktop.reset();
  benchmark::Shutdown();
  return 0;
}
