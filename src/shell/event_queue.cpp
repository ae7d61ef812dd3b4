#include "shell/event_queue.h"

namespace quillon::shell {

bool EventQueue::push(std::string name, std::string payload_json) {
  std::lock_guard lock(mutex_);
  events_.push_back({std::move(name), std::move(payload_json)});
  return events_.size() == 1;
}

std::vector<QueuedEvent> EventQueue::take() {
  std::vector<QueuedEvent> out;
  std::lock_guard lock(mutex_);
  out.swap(events_);
  return out;
}

}  // namespace quillon::shell
