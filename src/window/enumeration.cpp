/*
 * Walks the top-level windows with a callback that can end the walk, and builds two uses on it.
 * Listing gathers visible windows with captions and drops the blank titles afterwards; searching
 * compares lower-cased text and stops at the first hit. Results travel through objects that the
 * lambdas capture by reference.
 */
#include "window/enumeration.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

#include "platform/backend.h"
#include "text/lower_case.h"
#include "window/window_text.h"

namespace quillon::window {

namespace {
// Trimming removes Unicode white space (U+00A0, U+3000, ...), not only ASCII blanks.
bool is_blank(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT advances i and yields a negative c for malformed UTF-8, which counts as content and
    // not as a blank. An empty string never gets here and is blank.
    if (c < 0 || !u_isUWhiteSpace(c)) return false;
  }
  return true;
}

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}
}  // namespace

void enum_windows(const std::function<bool(platform::WindowHandle)>& proc) {
  for (auto window : platform::backend().desktop().top_level_windows()) {
    if (!proc(window)) return;
  }
}

bool collect_window_proc(platform::WindowHandle window, std::vector<WindowInfo>& list) {
  auto& desktop = platform::backend().desktop();
  if (!desktop.is_visible(window)) return true;
  std::string title = window_caption(window);
  // Only an empty caption is refused here; one made of spaces is left to filter_blank_windows.
  if (title.empty()) return true;
  list.push_back({std::move(title), process_name(desktop.process_id(window))});
  return true;
}

void filter_blank_windows(std::vector<WindowInfo>& list) {
  std::erase_if(list, [](const WindowInfo& info) { return is_blank(info.title); });
}

std::vector<WindowInfo> collect_windows() {
  std::vector<WindowInfo> list;
  enum_windows([&](platform::WindowHandle w) { return collect_window_proc(w, list); });
  filter_blank_windows(list);
  return list;
}

bool find_window_proc(platform::WindowHandle window, WindowSearch& search) {
  auto& desktop = platform::backend().desktop();
  if (!desktop.is_visible(window)) return true;
  const std::string caption = window_caption(window);
  const std::string process = process_name(desktop.process_id(window));
  if (contains(text::to_lower(caption), search.target_lower) ||
      contains(text::to_lower(process), search.target_lower)) {
    search.found = true;
    search.handle = window;
    return false;
  }
  return true;
}

std::optional<platform::WindowHandle> find_target_window(std::string_view target) {
  // found, not handle, tells whether the search succeeded. An empty target is contained in any
  // text, so it picks the first visible window, even one without a caption.
  WindowSearch search{false, 0, text::to_lower(target)};
  enum_windows([&](platform::WindowHandle w) { return find_window_proc(w, search); });
  if (!search.found) return std::nullopt;
  return search.handle;
}

}  // namespace quillon::window
