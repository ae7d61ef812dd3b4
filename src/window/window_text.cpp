/*
 * Reads captions and process names into fixed UTF-16 buffers and returns them as UTF-8, with an
 * empty string for failure.
 */
#include "window/window_text.h"

#include <array>

#include "platform/backend.h"
#include "window/wide_text.h"

namespace quillon::window {

std::string window_caption(platform::WindowHandle window) {
  std::array<char16_t, kCaptionUnits> buffer{};
  const std::size_t n = platform::backend().desktop().window_text(window, buffer);
  if (n == 0) return {};
  // One unit is kept for the terminator, so at most 511 are converted even if a larger count is
  // reported.
  return wide_to_string(std::u16string_view(buffer.data(), std::min(n, buffer.size() - 1)));
}

std::string process_name(std::uint32_t pid) {
  std::array<char16_t, kProcessNameUnits> buffer{};
  const auto n = platform::backend().desktop().process_base_name(pid, buffer);
  if (!n || *n == 0) return {};
  return wide_to_string(std::u16string_view(buffer.data(), std::min(*n, buffer.size() - 1)));
}

}  // namespace quillon::window
