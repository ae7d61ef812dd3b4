#pragma once
// How a capture treats its area, shared by every backend: the area is clamped to the
// display, then scaled to the display's physical pixels.

#include <cstdint>

#include "base/result.h"
#include "platform/screens.h"

namespace quillon::platform {

// A rectangle of the display's physical pixels, relative to its top-left corner.
struct PixelArea {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PixelArea&) const = default;
};

// The left edge x is clamped to [0, width] and the right edge is the smaller of the
// display's width and left + width; the same for the top and bottom. Fails with
// "Area size is invalid" when nothing is left. The result is multiplied by the scale
// and truncated to whole pixels.
Result<PixelArea> clamp_capture_area(const Display& display, std::int32_t x, std::int32_t y,
                                     std::uint32_t width, std::uint32_t height);

}  // namespace quillon::platform
