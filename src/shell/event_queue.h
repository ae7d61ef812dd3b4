#pragma once
// Events on their way to the page: any thread adds, the main loop takes them all
// at once, so that a burst reaches the page in one go, oldest first. Deliveries are
// paced: at most one per frame, however fast the events come.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillon::shell {

struct QueuedEvent {
  std::string name;
  std::string payload_json;
};

class EventQueue {
 public:
  using Clock = std::chrono::steady_clock;

  explicit EventQueue(Clock::duration frame = std::chrono::milliseconds(16)) : frame_(frame) {}

  // Adds one event. When no delivery was pending, returns the earliest time the next
  // one may run (one frame after the last take): the caller then arranges one take()
  // for then, which also collects whatever is added until it runs. Otherwise a
  // delivery is already on its way and the caller does nothing.
  std::optional<Clock::time_point> push(std::string name, std::string payload_json);
  // Every queued event in the order added; the queue is empty afterwards, and the
  // next push asks for a delivery no sooner than one frame after `now`.
  std::vector<QueuedEvent> take(Clock::time_point now = Clock::now());

 private:
  const Clock::duration frame_;
  std::mutex mutex_;
  std::vector<QueuedEvent> events_;
  bool pending_ = false;
  Clock::time_point last_take_{};
};

}  // namespace quillon::shell
