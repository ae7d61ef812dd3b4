#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace quillon::platform {

namespace {
std::unique_ptr<Backend>& installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

void install_backend(std::unique_ptr<Backend> backend) {
  installed() = std::move(backend);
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
