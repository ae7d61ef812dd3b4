#include "lib/commands.h"

namespace quillon::lib {

Json get_pixel_color(const StatePtr&, std::int32_t, std::int32_t) {
  return not_available("get_pixel_color");
}
Json get_screen_size(const StatePtr&) { return not_available("get_screen_size"); }
Json list_windows(const StatePtr&) { return not_available("list_windows"); }
Json get_foreground_window(const StatePtr&) { return not_available("get_foreground_window"); }

}  // namespace quillon::lib
