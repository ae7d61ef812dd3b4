#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/screens.h"

namespace quillon::platform::fake {

// Displays whose pixels tests paint: the first display's physical pixels are one
// buffer; an empty display list until set.
class FakeScreens final : public Screens {
 public:
  Result<std::vector<Display>> displays() override;
  // Clamps and scales the area as a real capture does.
  Result<Image> capture(const Display& display, std::int32_t x, std::int32_t y, std::uint32_t width,
                        std::uint32_t height) override;

  // One display, filled black. Its buffer holds width * scale by height * scale pixels.
  void set_display(Display display);
  // Several displays; the pixel buffer belongs to the first.
  void set_displays(std::vector<Display> displays);
  // In the first display's physical pixels.
  void set_pixel(std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  // Makes listing (or capture) fail with this text; nullopt succeeds again.
  void set_list_failure(std::optional<std::string> text);
  void set_capture_failure(std::optional<std::string> text);
  // The number of captures made so far.
  int captures() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Display> displays_;
  Image pixels_;
  std::optional<std::string> list_failure_;
  std::optional<std::string> capture_failure_;
  int captures_ = 0;
};

}  // namespace quillon::platform::fake
