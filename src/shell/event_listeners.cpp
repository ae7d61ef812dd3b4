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

std::vector<std::string> EventListeners::delivery_scripts(std::string_view event,
                                                          std::string_view payload_json) const {
  std::vector<std::string> out;
  for (const auto& l : listeners_) {
    if (l.event != event) continue;
    std::string s = "window.__quillonEvent&&window.__quillonEvent(";
    s += std::to_string(l.handler);
    s += ",{\"event\":";
    json::append_string(s, event);
    s += ",\"id\":";
    s += std::to_string(l.id);
    s += ",\"payload\":";
    s += payload_json;
    s += "})";
    out.push_back(std::move(s));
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
