#pragma once
// An emitter that records the events of a run, and helpers that play a profile to
// its end on a real runtime.

#include <asio/co_spawn.hpp>
#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>
#include <asio/use_future.hpp>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "engine/emitter.h"

namespace quillon::test {

struct Event {
  std::string name;
  std::string payload;
  std::chrono::steady_clock::time_point at;
  bool operator==(const Event& o) const { return name == o.name && payload == o.payload; }
};

class EventLog final : public engine::Emitter {
 public:
  void emit(std::string_view event, std::string payload_json) override {
    std::lock_guard lock(mutex_);
    events_.push_back(
        {std::string(event), std::move(payload_json), std::chrono::steady_clock::now()});
    changed_.notify_all();
  }
  std::vector<Event> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // The names and payloads, "name:payload", in order.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.name + ":" + e.payload);
    return out;
  }
  // Waits until count events of that name were emitted; false after the timeout.
  bool wait_for(const std::string& name, std::size_t count = 1,
                std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
      std::size_t n = 0;
      for (const auto& e : events_) {
        if (e.name == name) ++n;
      }
      return n >= count;
    });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Event> events_;
};

// Runs a coroutine to its end on a private context and returns its result.
template <class T>
T run_sync(asio::awaitable<T> task) {
  asio::io_context context;
  std::future<T> result = asio::co_spawn(context, std::move(task), asio::use_future);
  context.run();
  return result.get();
}

}  // namespace quillon::test
