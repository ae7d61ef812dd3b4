#pragma once

#include <mutex>

#include "platform/screens.h"

namespace quillon::platform::fake {

// One display whose pixels tests paint; an empty display list until set.
class FakeScreens final : public Screens {
 public:
  Result<std::vector<Display>> displays() override;
  Result<Image> capture(const Display& display, std::int32_t x, std::int32_t y,
                        std::uint32_t width, std::uint32_t height) override;

  void set_display(Display display);  // fills it black
  void set_pixel(std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b);

 private:
  std::mutex mutex_;
  std::vector<Display> displays_;
  Image pixels_;
};

}  // namespace quillon::platform::fake
