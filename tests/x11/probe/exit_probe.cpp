// Installs the X11 backend as the program does, reads windows, captions, pixels
// and the pointer from several threads, and returns from main while two detached
// threads are still at it and a third holds a hotkey queue, as the program's
// hotkey thread does. Exits 0 unless the process dies on its way out.

#include <array>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/x11/x11_backend.h"

namespace {

using quillon::platform::backend;

void query_desktop(std::atomic<int>& rounds) {
  auto& desktop = backend().desktop();
  auto& screens = backend().screens();
  std::array<char16_t, 256> caption{};
  for (;;) {
    for (const auto window : desktop.top_level_windows()) {
      (void)desktop.is_visible(window);
      (void)desktop.window_text(window, caption);
      (void)desktop.process_id(window);
    }
    (void)desktop.foreground_window();
    if (auto displays = screens.displays(); displays.ok() && !displays->empty()) {
      (void)screens.capture(displays->front(), 10, 10, 1, 1);
    }
    if (auto input = backend().new_input(); input.ok()) (void)(*input)->location();
    rounds.fetch_add(1);
  }
}

}  // namespace

int main() {
  quillon::platform::install_backend(quillon::platform::x11::make_backend());
  std::atomic<int> rounds{0};
  std::thread([] {
    auto queue = backend().new_hotkey_queue();
    for (;;) {
      if (queue) (void)queue->take_message();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }).detach();
  for (int i = 0; i < 4; ++i) std::thread(query_desktop, std::ref(rounds)).detach();
  // Returns while every thread is busy.
  while (rounds.load() < 40) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::puts("returning");
  return 0;
}
