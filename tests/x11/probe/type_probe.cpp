// Types its first argument through the X11 backend, as a playback step does, then
// either ends the way the program does ("end": the bound keys given back, then
// _Exit) or prints "typed" and waits to be killed ("hold"). Exits 1 when typing
// failed, with the error on stderr.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/backend.h"
#include "platform/x11/x11_backend.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  quillon::platform::install_backend(quillon::platform::x11::make_backend());
  auto input = quillon::platform::backend().new_input();
  if (!input.ok()) {
    std::fprintf(stderr, "%s\n", input.error().c_str());
    return 1;
  }
  if (auto typed = (*input)->text(argv[1]); !typed.ok()) {
    std::fprintf(stderr, "%s\n", typed.error().c_str());
    return 1;
  }
  if (std::string_view(argv[2]) == "hold") {
    std::puts("typed");
    std::fflush(stdout);
    for (;;) pause();
  }
  quillon::platform::backend().give_back_keys();
  std::fflush(nullptr);
  std::_Exit(0);
}
