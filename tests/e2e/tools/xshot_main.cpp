// quillon-xshot: writes the whole screen of an X display to a PNG file, menus and
// other override-redirect windows included (a WebDriver screenshot holds only the
// web view).
//
//   quillon-xshot [-d DISPLAY] FILE.png

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// Copies the root window into a buffer of its own, then has cairo write that as a PNG. Exits with
// 2 for wrong arguments and 1 when the display, the screen or the file fails.
int main(int argc, char** argv) {
  const char* display_name = nullptr;
  int i = 1;
  // If no display is named, the null pointer makes XOpenDisplay use the DISPLAY variable.
  if (argc > 2 && std::strcmp(argv[1], "-d") == 0) {
    display_name = argv[2];
    i = 3;
  }
  // Exactly one argument has to be left, the file: with "-d :1 a.png" argc is 4 and i is 3.
  if (i + 1 != argc) {
    std::fprintf(stderr, "usage: quillon-xshot [-d DISPLAY] FILE.png\n");
    return 2;
  }
  Display* d = XOpenDisplay(display_name);
  if (d == nullptr) {
    std::fprintf(stderr, "quillon-xshot: cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  XWindowAttributes attrs;
  XGetWindowAttributes(d, root, &attrs);
  XImage* image = XGetImage(d, root, 0, 0, static_cast<unsigned>(attrs.width),
                            static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "quillon-xshot: cannot read the screen\n");
    XCloseDisplay(d);
    return 1;
  }
  // Cairo's RGB24 is one 32-bit word per pixel, red in bits 16 to 23.
  const int width = attrs.width;
  const int height = attrs.height;
  // Cairo decides the bytes per row, so rows are located by the stride and not by the width.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) *
                                    static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(
        pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
    for (int x = 0; x < width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // The shifts fit the masks 0xFF0000, 0xFF00 and 0xFF: the pixel 0x3366AA gives 0x33, 0x66
      // and 0xAA.
      const auto r = static_cast<std::uint32_t>((p & image->red_mask) >> 16);
      const auto g = static_cast<std::uint32_t>((p & image->green_mask) >> 8);
      const auto b = static_cast<std::uint32_t>(p & image->blue_mask);
      row[x] = (r << 16) | (g << 8) | b;
    }
  }
  // The pixels are copied by now, so neither the image nor the connection is needed for writing
  // the file.
  XDestroyImage(image);
  XCloseDisplay(d);
  // The surface uses the buffer without copying it, so pixels has to outlive the surface.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, width, height, stride);
  // If creating the surface failed, this returns that error, so one check covers both calls.
  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[i]);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "quillon-xshot: %s\n", cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
