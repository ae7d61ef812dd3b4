// Synthetic input through XTest, on a connection of the handle's own, so handles
// can be used from any runtime thread.

// Our headers first: Xlib's KeyPress, None and Bool macros break them.
// clang-format off
#include "base/utf8.h"
#include "platform/x11/components.h"
#include "platform/x11/key_place.h"
#include "platform/x11/keymap.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <optional>
#include <vector>
// clang-format on

namespace quillon::platform::x11 {

namespace {

constexpr const char* kRefused = "simulating input failed: (the X server refused the event)";

class XTestInput final : public Input {
 public:
  explicit XTestInput(::Display* display) : d_(display) {}
  ~XTestInput() override { XCloseDisplay(d_); }
  XTestInput(const XTestInput&) = delete;
  XTestInput& operator=(const XTestInput&) = delete;

  Result<void> move_mouse(std::int32_t x, std::int32_t y) override {
    return done(XTestFakeMotionEvent(d_, DefaultScreen(d_), x, y, CurrentTime));
  }

  Result<void> button(Button button, Direction direction) override {
    return press(button_number(button), direction);
  }

  // Wheel turns are buttons: 4 up, 5 down, 6 left, 7 right, one click a notch.
  Result<void> scroll(std::int32_t length, Axis axis) override {
    const bool vertical = axis == Axis::Vertical;
    const unsigned int b = length > 0 ? (vertical ? 5 : 7) : (vertical ? 4 : 6);
    const std::uint64_t clicks = length < 0 ? -static_cast<std::int64_t>(length) : length;
    for (std::uint64_t i = 0; i < clicks; ++i) {
      if (!XTestFakeButtonEvent(d_, b, True, CurrentTime) ||
          !XTestFakeButtonEvent(d_, b, False, CurrentTime)) {
        return fail(kRefused);
      }
    }
    return done(True);
  }

  Result<void> key(Key key, Direction direction) override {
    KeySym keysym = NoSymbol;
    if (const auto* v = std::get_if<VirtualKey>(&key)) {
      keysym = vk_to_keysym(v->vk);
      if (keysym == NoSymbol) {
        char text[64];
        std::snprintf(text, sizeof text, "no key for the virtual-key code 0x%X", v->vk);
        return fail(text);
      }
    } else {
      keysym = char_to_keysym(std::get<CharKey>(key).ch);
    }
    return type_keysym(keysym, direction);
  }

  Result<void> text(std::string_view utf8) override {
    for (char32_t c : utf8_scalars(utf8)) {
      if (auto r = type_keysym(char_to_keysym(c), Direction::Click); !r) return r;
    }
    return {};
  }

  Result<Point> location() override {
    Window root = 0;
    Window child = 0;
    int root_x = 0;
    int root_y = 0;
    int win_x = 0;
    int win_y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(d_, DefaultRootWindow(d_), &root, &child, &root_x, &root_y, &win_x, &win_y,
                       &mask)) {
      return fail("the pointer is on another screen");
    }
    return Point{root_x, root_y};
  }

 private:
  static unsigned int button_number(Button b) {
    switch (b) {
      case Button::Middle:
        return 2;
      case Button::Right:
        return 3;
      case Button::Left:
        break;
    }
    return 1;
  }

  Result<void> press(unsigned int b, Direction direction) {
    if (direction != Direction::Release && !XTestFakeButtonEvent(d_, b, True, CurrentTime)) {
      return fail(kRefused);
    }
    if (direction != Direction::Press && !XTestFakeButtonEvent(d_, b, False, CurrentTime)) {
      return fail(kRefused);
    }
    return done(True);
  }

  // Waits until the server has handled the requests, so input lands in order with
  // whatever the caller does next.
  Result<void> done(int status) {
    XSync(d_, False);
    return status ? Result<void>{} : fail(kRefused);
  }

  Result<void> type_keysym(KeySym keysym, Direction direction) {
    const auto place = place_keysym(d_, keysym);
    if (!place) {
      char text[80];
      std::snprintf(text, sizeof text, "no free key to type the keysym 0x%lX", keysym);
      return fail(text);
    }
    const KeyCode shift = XKeysymToKeycode(d_, XK_Shift_L);
    const bool with_shift = place->shifted && shift != 0;
    if (with_shift && !XTestFakeKeyEvent(d_, shift, True, CurrentTime)) return fail(kRefused);
    if (direction != Direction::Release &&
        !XTestFakeKeyEvent(d_, place->keycode, True, CurrentTime)) {
      return fail(kRefused);
    }
    if (direction != Direction::Press &&
        !XTestFakeKeyEvent(d_, place->keycode, False, CurrentTime)) {
      return fail(kRefused);
    }
    if (with_shift && !XTestFakeKeyEvent(d_, shift, False, CurrentTime)) return fail(kRefused);
    return done(True);
  }

  ::Display* d_;
};

}  // namespace

Result<std::unique_ptr<Input>> make_input() {
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return fail("could not open the X display");
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    XCloseDisplay(display);
    return fail("the X server has no XTEST extension");
  }
  return std::unique_ptr<Input>(std::make_unique<XTestInput>(display));
}

}  // namespace quillon::platform::x11
