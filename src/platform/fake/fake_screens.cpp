#include "platform/fake/fake_screens.h"

#include "platform/capture_area.h"

namespace quillon::platform::fake {

Result<std::vector<Display>> FakeScreens::displays() {
  std::lock_guard lock(mutex_);
  if (list_failure_) return fail(*list_failure_);
  return displays_;
}

Result<Image> FakeScreens::capture(const Display& display, std::int32_t x, std::int32_t y,
                                   std::uint32_t width, std::uint32_t height) {
  std::lock_guard lock(mutex_);
  ++captures_;
  if (capture_failure_) return fail(*capture_failure_);
  auto area = clamp_capture_area(display, x, y, width, height);
  if (!area) return std::move(area).take_error();
  Image out;
  out.width = area->width;
  out.height = area->height;
  for (std::uint32_t row = area->y; row < area->y + area->height; ++row) {
    for (std::uint32_t col = area->x; col < area->x + area->width; ++col) {
      if (row >= pixels_.height || col >= pixels_.width) return fail("Get RGBA data failed");
      const std::size_t i = (static_cast<std::size_t>(row) * pixels_.width + col) * 4;
      out.rgba.insert(out.rgba.end(), pixels_.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                      pixels_.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4));
    }
  }
  return out;
}

void FakeScreens::set_display(Display display) {
  set_displays({display});
}

void FakeScreens::set_displays(std::vector<Display> displays) {
  std::lock_guard lock(mutex_);
  displays_ = std::move(displays);
  pixels_ = {};
  if (displays_.empty()) return;
  const Display& first = displays_.front();
  pixels_.width = static_cast<std::uint32_t>(static_cast<double>(first.width) * first.scale);
  pixels_.height = static_cast<std::uint32_t>(static_cast<double>(first.height) * first.scale);
  pixels_.rgba.assign(static_cast<std::size_t>(pixels_.width) * pixels_.height * 4, 0);
  for (std::size_t i = 3; i < pixels_.rgba.size(); i += 4) pixels_.rgba[i] = 255;
}

void FakeScreens::set_pixel(std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g,
                            std::uint8_t b) {
  std::lock_guard lock(mutex_);
  const std::size_t i =
      (static_cast<std::size_t>(y) * pixels_.width + static_cast<std::size_t>(x)) * 4;
  pixels_.rgba[i] = r;
  pixels_.rgba[i + 1] = g;
  pixels_.rgba[i + 2] = b;
}

void FakeScreens::set_list_failure(std::optional<std::string> text) {
  std::lock_guard lock(mutex_);
  list_failure_ = std::move(text);
}

void FakeScreens::set_capture_failure(std::optional<std::string> text) {
  std::lock_guard lock(mutex_);
  capture_failure_ = std::move(text);
}

int FakeScreens::captures() const {
  std::lock_guard lock(mutex_);
  return captures_;
}

}  // namespace quillon::platform::fake
