#pragma once
// Events on their way to the page: any thread adds, the main loop takes them all
// at once, so that a burst reaches the page in one go, oldest first.

#include <mutex>
#include <string>
#include <vector>

namespace quillon::shell {

struct QueuedEvent {
  std::string name;
  std::string payload_json;
};

class EventQueue {
 public:
  // Adds one event. True when the queue was empty: the caller then arranges one
  // take(), which also collects whatever is added until it runs.
  bool push(std::string name, std::string payload_json);
  // Every queued event in the order added; the queue is empty afterwards.
  std::vector<QueuedEvent> take();

 private:
  std::mutex mutex_;
  std::vector<QueuedEvent> events_;
};

}  // namespace quillon::shell
