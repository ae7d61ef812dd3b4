#include <string>

#include "json/write.h"
#include "lib/commands.h"
#include "platform/backend.h"
#include "screen/pixel.h"
#include "window/enumeration.h"
#include "window/window_text.h"

namespace quillon::lib {

Json get_pixel_color(const StatePtr&, std::int32_t x, std::int32_t y) {
  auto color = screen::get_pixel_color(x, y);
  if (!color) return std::move(color).take_error();
  return json::to_compact(json::Value(std::move(*color)));
}

Json get_screen_size(const StatePtr&) {
  auto displays = platform::backend().screens().displays();
  if (!displays) return std::move(displays).take_error();
  if (displays->empty()) return fail("No screen found");
  const auto& first = displays->front();
  return json::to_compact(
      json::Array{json::Value::uint(first.width), json::Value::uint(first.height)});
}

Json list_windows(const StatePtr&) {
  return window::window_list_to_json(window::collect_windows());
}

Json get_foreground_window(const StatePtr&) {
  const auto front = platform::backend().desktop().foreground_window();
  if (front == 0) return json::to_compact(json::Value(""));
  return json::to_compact(json::Value(window::window_caption(front)));
}

}  // namespace quillon::lib
