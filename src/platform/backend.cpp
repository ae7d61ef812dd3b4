#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quillon::platform {

namespace {
// Deliberately never destroyed: the hotkey and recording threads are detached and
// use the backend until the process ends, after main has returned.
std::unique_ptr<Backend>& installed() {
  static auto* backend = new std::unique_ptr<Backend>();
  return *backend;
}
}  // namespace

std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> backend) {
  return std::exchange(installed(), std::move(backend));
}

Backend& backend() {
  auto& b = installed();
  if (!b) {
    std::fputs("no platform backend installed\n", stderr);
    std::abort();
  }
  return *b;
}

}  // namespace quillon::platform
