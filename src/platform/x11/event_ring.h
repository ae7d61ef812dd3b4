#pragma once
// A fixed ring of slots between one writing and one reading thread, without a lock:
// the writer never waits for the reader nor allocates, and a full ring says so
// instead of overwriting what the reader has not taken yet.

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace quillon::platform::x11 {

template <typename T>
// The padding keeps the writer's and the reader's counters on cache lines of their own.
class EventRing {  // NOLINT(clang-analyzer-optin.performance.Padding)
 public:
  // capacity: a power of two.
  explicit EventRing(std::size_t capacity) : slots_(capacity), mask_(capacity - 1) {}

  // Writer only. False when the ring is full; nothing is stored then.
  bool push(const T& value) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) == slots_.size()) return false;
    slots_[head & mask_] = value;
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

  // Reader only. Moves up to out.size() values into out, oldest first; how many.
  std::size_t pop(std::span<T> out) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t available = head_.load(std::memory_order_acquire) - tail;
    const std::size_t n = available < out.size() ? available : out.size();
    for (std::size_t i = 0; i < n; ++i) out[i] = slots_[(tail + i) & mask_];
    tail_.store(tail + n, std::memory_order_release);
    return n;
  }

  // Either side; exact only for the reader.
  bool empty() const {
    return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
  }

 private:
  std::vector<T> slots_;
  std::size_t mask_;
  // Apart, so that the two threads don't share a cache line.
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace quillon::platform::x11
