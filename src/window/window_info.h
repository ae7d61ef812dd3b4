#pragma once
// One entry of the window list the target-window picker offers.

#include <string>
#include <vector>

#include "json/value.h"

namespace quillon::window {

struct WindowInfo {
  std::string title;    // the caption
  std::string process;  // the executable's base name; empty when unreadable
  bool operator==(const WindowInfo&) const = default;
};

// {"title": ..., "process": ...}, in that order.
json::Value serialize_window_info(const WindowInfo& info);
// The compact JSON array of the list.
std::string window_list_to_json(const std::vector<WindowInfo>& list);

}  // namespace quillon::window
