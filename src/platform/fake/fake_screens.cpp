#include "platform/fake/fake_screens.h"

#include <algorithm>

namespace quillon::platform::fake {

Result<std::vector<Display>> FakeScreens::displays() {
  std::lock_guard lock(mutex_);
  return displays_;
}

Result<Image> FakeScreens::capture(const Display& display, std::int32_t x, std::int32_t y,
                                   std::uint32_t width, std::uint32_t height) {
  std::lock_guard lock(mutex_);
  if (width == 0 || height == 0) return fail("Area size is invalid");
  // The same clamping as a real capture: the area is cut to the display.
  const std::int64_t left = std::clamp<std::int64_t>(x, 0, display.width);
  const std::int64_t top = std::clamp<std::int64_t>(y, 0, display.height);
  const std::int64_t right = std::min<std::int64_t>(display.width, left + width);
  const std::int64_t bottom = std::min<std::int64_t>(display.height, top + height);
  Image out;
  out.width = static_cast<std::uint32_t>(right - left);
  out.height = static_cast<std::uint32_t>(bottom - top);
  for (std::int64_t row = top; row < bottom; ++row) {
    for (std::int64_t col = left; col < right; ++col) {
      const std::size_t i = (static_cast<std::size_t>(row) * pixels_.width + col) * 4;
      out.rgba.insert(out.rgba.end(), pixels_.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                      pixels_.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4));
    }
  }
  return out;
}

void FakeScreens::set_display(Display display) {
  std::lock_guard lock(mutex_);
  displays_ = {display};
  pixels_.width = display.width;
  pixels_.height = display.height;
  pixels_.rgba.assign(static_cast<std::size_t>(display.width) * display.height * 4, 0);
  for (std::size_t i = 3; i < pixels_.rgba.size(); i += 4) pixels_.rgba[i] = 255;
}

void FakeScreens::set_pixel(std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g,
                            std::uint8_t b) {
  std::lock_guard lock(mutex_);
  const std::size_t i = (static_cast<std::size_t>(y) * pixels_.width + x) * 4;
  pixels_.rgba[i] = r;
  pixels_.rgba[i + 1] = g;
  pixels_.rgba[i + 2] = b;
}

}  // namespace quillon::platform::fake
