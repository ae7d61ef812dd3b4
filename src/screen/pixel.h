#pragma once
// One pixel of the first display, read anew on every call.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quillon::screen {

// The colour of the pixel at (x, y) relative to the first display's top-left corner,
// as "#RRGGBB". Errors: the display list's or the capture's own text,
// "No screen found", "Area size is invalid" (past the right or bottom edge; negative
// coordinates read the first column or row), "Get RGBA data failed", "Empty capture".
Result<std::string> get_pixel_color(std::int32_t x, std::int32_t y);

// Whether the pixel at (x, y) is within tolerance of expected in each channel. The
// pixel is read first, so its errors come before those of the expected text.
Result<bool> pixel_matches(std::int32_t x, std::int32_t y, std::string_view expected,
                           std::uint8_t tolerance);

}  // namespace quillon::screen
