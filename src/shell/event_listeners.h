#pragma once
// The page's event subscriptions. Lives on the main loop; the page's bridge picks the
// handler numbers, the shell the listener ids.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/event_queue.h"

namespace quillon::shell {

class EventListeners {
 public:
  // A new listener's id (from 1 on).
  std::uint64_t listen(std::string event, std::uint64_t handler);
  // Whether a listener of that event with that id went away.
  bool unlisten(std::string_view event, std::uint64_t id);
  // Forgets every listener, as when the page loads anew.
  void clear() { listeners_.clear(); }

  // One script that hands the page {event, id, payload} through
  // window.__quillonEvent, event by event in order and, for each, listener by
  // listener in the order they subscribed. A handler that throws stops none of the
  // later ones; its error is thrown again on its own. Empty when nobody listens.
  std::string delivery_script(std::span<const QueuedEvent> events) const;

 private:
  struct Listener {
    std::uint64_t id;
    std::string event;
    std::uint64_t handler;
  };
  std::vector<Listener> listeners_;
  std::uint64_t next_id_ = 1;
};

// Event names the page may use: letters, digits, "-", "/", ":" and "_".
bool valid_event_name(std::string_view name);

}  // namespace quillon::shell
