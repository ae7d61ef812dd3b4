// Installs the X11 backend as the program does, reads windows, captions, pixels
// and the pointer from several threads at once, and returns from main with the
// backend still installed and a detached thread polling a hotkey queue, as the
// program's hotkey thread does. Exits 0 unless the process dies on its way out.
// (Threads still inside an extension call at that moment are another matter:
// libX11's own exit-time destructor frees its global lock under them, which is
// why the program ends with _Exit.)

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/x11/x11_backend.h"

namespace {

using quillon::platform::backend;

void query_desktop() {
  auto& desktop = backend().desktop();
  auto& screens = backend().screens();
  std::array<char16_t, 256> caption{};
  for (int round = 0; round < 20; ++round) {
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
  }
}

}  // namespace

int main() {
  quillon::platform::install_backend(quillon::platform::x11::make_backend());
  std::thread([] {
    auto queue = backend().new_hotkey_queue();
    for (;;) {
      if (queue) (void)queue->take_message();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }).detach();
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) readers.emplace_back(query_desktop);
  for (auto& reader : readers) reader.join();
  std::puts("returning");
  return 0;
}
