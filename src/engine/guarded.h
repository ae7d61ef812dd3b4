#pragma once

#include <mutex>
#include <utility>

namespace quillon::engine {

// A value behind a lock of its own. with() holds the lock for one call of fn, which
// is meant to be one look-up, copy, insert, removal or swap.
template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}

  template <class Fn>
  decltype(auto) with(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return std::forward<Fn>(fn)(value_);
  }
  T copy() {
    std::lock_guard lock(mutex_);
    return value_;
  }

 private:
  std::mutex mutex_;
  T value_;
};

}  // namespace quillon::engine
