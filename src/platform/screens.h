#pragma once
// Displays and screen capture.

#include <cstdint>
#include <vector>

#include "base/result.h"

namespace quillon::platform {

struct Display {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  float scale = 1.0F;
};

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

class Screens {
 public:
  virtual ~Screens() = default;
  // In the system's monitor order.
  virtual Result<std::vector<Display>> displays() = 0;
  // x and y relative to the display's top-left corner; the area is clamped to the
  // display.
  virtual Result<Image> capture(const Display& display, std::int32_t x, std::int32_t y,
                                std::uint32_t width, std::uint32_t height) = 0;
};

}  // namespace quillon::platform
