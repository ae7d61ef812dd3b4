/*
 * Tests the foreground window against the target by substring, trying the process name only when
 * the caption misses.
 */
#include "window/focus.h"

#include "platform/backend.h"
#include "text/lower_case.h"
#include "window/window_text.h"

namespace quillon::window {

bool is_target_focused(std::string_view target) {
  const std::string target_lower = text::to_lower(target);
  auto& desktop = platform::backend().desktop();
  const auto front = desktop.foreground_window();
  // A handle of 0 means that no window is in front; the text then stays empty, which only an empty
  // target can match.
  const std::string caption = front != 0 ? window_caption(front) : std::string();
  if (text::to_lower(caption).find(target_lower) != std::string::npos) return true;
  // Asked again: the window in front may have changed since.
  const auto again = desktop.foreground_window();
  const std::string process = again != 0 ? process_name(desktop.process_id(again)) : std::string();
  return text::to_lower(process).find(target_lower) != std::string::npos;
}

}  // namespace quillon::window
