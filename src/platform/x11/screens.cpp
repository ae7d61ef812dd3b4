// The platform headers come before Xlib's, whose macros (KeyPress, ...) they would
// meet otherwise.
#include "platform/capture_area.h"
#include "platform/x11/components.h"
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <bit>

// clang-format on

namespace quillon::platform::x11 {

namespace {

// One channel of a TrueColor pixel, scaled to 8 bits.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  // A visual with no such mask gives 0; going on would divide by a max of 0.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long max = mask >> shift;
  // Scaling by the field's own maximum lets a full field reach 255 at any width. With mask 0xF800
  // the shift is 11 and max is 31, so a field of 16 gives 16 * 255 / 31 = 131 and 31 gives 255.
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

class X11Screens final : public Screens {
 public:
  explicit X11Screens(std::shared_ptr<ConnectionOwner> owner) : owner_(std::move(owner)) {}

  // XRandR's monitors in the server's order; the whole screen when XRandR is absent.
  Result<std::vector<Display>> displays() override {
    // d is borrowed from the lease, so c has to stay in scope until the last Xlib call.
    auto c = owner_->lease();
    if (!c) return fail("Cannot open the X display");
    ::Display* d = c->display();
    std::vector<Display> out;
    int event_base = 0;
    int error_base = 0;
    if (XRRQueryExtension(d, &event_base, &error_base) == 0) {
      const int screen = DefaultScreen(d);
      out.push_back({0, 0, static_cast<std::uint32_t>(DisplayWidth(d, screen)),
                     static_cast<std::uint32_t>(DisplayHeight(d, screen)), 1.0F});
      return out;
    }
    int count = 0;
    // True asks for active monitors only. The array is the caller's to free, after its values are
    // copied out.
    XRRMonitorInfo* monitors = XRRGetMonitors(d, DefaultRootWindow(d), True, &count);
    for (int i = 0; i < count; ++i) {
      const auto& m = monitors[i];
      out.push_back({m.x, m.y, static_cast<std::uint32_t>(m.width),
                     static_cast<std::uint32_t>(m.height), 1.0F});
    }
    if (monitors != nullptr) XRRFreeMonitors(monitors);
    return out;
  }

  Result<Image> capture(const Display& display, std::int32_t x, std::int32_t y, std::uint32_t width,
                        std::uint32_t height) override {
    // Clamping comes first, so a bad area fails without taking a connection.
    auto area = clamp_capture_area(display, x, y, width, height);
    if (!area) return std::move(area).take_error();
    auto c = owner_->lease();
    if (!c) return fail("Cannot open the X display");
    ::Display* d = c->display();
    // The area counts from the display's corner, while the root window spans all monitors: column
    // 10 of a display at x 1920 is root column 1930.
    XImage* image = XGetImage(d, DefaultRootWindow(d), display.x + static_cast<int>(area->x),
                              display.y + static_cast<int>(area->y), area->width, area->height,
                              AllPlanes, ZPixmap);
    if (image == nullptr) return fail("Get RGBA data failed");
    Image out;
    out.width = area->width;
    out.height = area->height;
    // The cast widens the product before it is formed; 32-bit arithmetic could wrap for a huge
    // area.
    out.rgba.reserve(static_cast<std::size_t>(out.width) * out.height * 4);
    for (std::uint32_t row = 0; row < out.height; ++row) {
      for (std::uint32_t col = 0; col < out.width; ++col) {
        // XGetPixel deals with the image's byte order and bits per pixel, so only the masks matter
        // here.
        const unsigned long pixel = XGetPixel(image, static_cast<int>(col), static_cast<int>(row));
        out.rgba.push_back(channel(pixel, image->red_mask));
        out.rgba.push_back(channel(pixel, image->green_mask));
        out.rgba.push_back(channel(pixel, image->blue_mask));
        // The alpha byte is constant, which makes each pixel opaque.
        out.rgba.push_back(255);
      }
    }
    // This frees the pixel data along with the XImage, so it must follow the last XGetPixel.
    XDestroyImage(image);
    return out;
  }

 private:
  std::shared_ptr<ConnectionOwner> owner_;
};

}  // namespace

std::unique_ptr<Screens> make_screens(std::shared_ptr<ConnectionOwner> owner) {
  return std::make_unique<X11Screens>(std::move(owner));
}

}  // namespace quillon::platform::x11
