#include "shell/event_queue.h"

namespace quillon::shell {

std::optional<EventQueue::Clock::time_point> EventQueue::push(std::string name,
                                                              std::string payload_json) {
  std::lock_guard lock(mutex_);
  events_.push_back({std::move(name), std::move(payload_json)});
  if (pending_) return std::nullopt;
  pending_ = true;
  return last_take_ + frame_;
}

std::vector<QueuedEvent> EventQueue::take(Clock::time_point now) {
  std::vector<QueuedEvent> out;
  std::lock_guard lock(mutex_);
  out.swap(events_);
  pending_ = false;
  last_take_ = now;
  return out;
}

}  // namespace quillon::shell
