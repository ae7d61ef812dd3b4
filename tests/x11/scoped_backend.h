#pragma once
// Installs a backend for one test and puts back the one it found when it goes, so that
// tests sharing the process's backend still find theirs after this one.

#include <memory>
#include <utility>

#include "platform/backend.h"

namespace quillon::test {

class ScopedBackend {
 public:
  explicit ScopedBackend(std::unique_ptr<platform::Backend> backend)
      : previous_(platform::install_backend(std::move(backend))) {}
  ~ScopedBackend() { platform::install_backend(std::move(previous_)); }
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  std::unique_ptr<platform::Backend> previous_;
};

}  // namespace quillon::test
