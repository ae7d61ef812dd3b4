#include "shell/event_listeners.h"

#include <algorithm>

#include "json/write.h"

namespace quillon::shell {

std::uint64_t EventListeners::listen(std::string event, std::uint64_t handler) {
  std::uint64_t id = next_id_++;
  listeners_.push_back({id, std::move(event), handler});
  return id;
}

bool EventListeners::unlisten(std::string_view event, std::uint64_t id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [&](const Listener& l) { return l.id == id && l.event == event; });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

std::string EventListeners::delivery_script(std::span<const QueuedEvent> events) const {
  std::string out;
  for (const auto& e : events) {
    for (const auto& l : listeners_) {
      if (l.event != e.name) continue;
      out += "try{window.__quillonEvent&&window.__quillonEvent(";
      out += std::to_string(l.handler);
      out += ",{\"event\":";
      json::append_string(out, e.name);
      out += ",\"id\":";
      out += std::to_string(l.id);
      out += ",\"payload\":";
      out += e.payload_json;
      out += "})}catch(e){setTimeout(()=>{throw e})}\n";
    }
  }
  return out;
}

bool valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '/' || c == ':' || c == '_';
  });
}

}  // namespace quillon::shell
