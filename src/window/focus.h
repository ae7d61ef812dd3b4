#pragma once

#include <string_view>

namespace quillon::window {

// Whether the window in front matches the target text: its lower-cased caption, else
// its lower-cased process name, contains the lower-cased target. False when no window
// is in front (for a non-empty target); an empty target always counts as focused.
bool is_target_focused(std::string_view target);

}  // namespace quillon::window
