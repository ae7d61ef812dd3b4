/*
 * Turns window entries into JSON, one object per window in list order, so the top-first order of a
 * collected list is kept.
 */
#include "window/window_info.h"

#include "json/write.h"

namespace quillon::window {

json::Value serialize_window_info(const WindowInfo& info) {
  return json::Object{{"title", info.title}, {"process", info.process}};
}

std::string window_list_to_json(const std::vector<WindowInfo>& list) {
  json::Array out;
  out.reserve(list.size());
  for (const auto& info : list) out.push_back(serialize_window_info(info));
  return json::to_compact(out);
}

}  // namespace quillon::window
