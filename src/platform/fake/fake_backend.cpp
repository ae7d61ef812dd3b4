#include "platform/fake/fake_backend.h"

namespace quillon::platform::fake {

FakeBackend& install_fake_backend() {
  auto backend = std::make_unique<FakeBackend>();
  FakeBackend& ref = *backend;
  install_backend(std::move(backend));
  return ref;
}

}  // namespace quillon::platform::fake
