#include "platform/capture_area.h"

#include <algorithm>

namespace quillon::platform {

Result<PixelArea> clamp_capture_area(const Display& display, std::int32_t x, std::int32_t y,
                                     std::uint32_t width, std::uint32_t height) {
  const std::int64_t left = std::clamp<std::int64_t>(x, 0, display.width);
  const std::int64_t top = std::clamp<std::int64_t>(y, 0, display.height);
  const std::int64_t right = std::min<std::int64_t>(display.width, left + width);
  const std::int64_t bottom = std::min<std::int64_t>(display.height, top + height);
  if (right <= left || bottom <= top) return fail("Area size is invalid");
  const auto scaled = [&](std::int64_t v) {
    return static_cast<std::uint32_t>(static_cast<double>(v) * display.scale);
  };
  return PixelArea{scaled(left), scaled(top), scaled(right - left), scaled(bottom - top)};
}

}  // namespace quillon::platform
