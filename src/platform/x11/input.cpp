// Synthetic input through XTest. A handle is a view: each call borrows a pooled
// connection for its own length, so a handle costs nothing to make, holds no X
// client while its step only waits, and works from whichever runtime thread the
// step resumes on.

// Our headers first: Xlib's KeyPress, None and Bool macros break them.
// clang-format off
#include "base/utf8.h"
#include "platform/x11/components.h"
#include "platform/x11/connection_owner.h"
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

constexpr const char* kNoDisplay = "could not open the X display";

class XTestInput final : public Input {
 public:
  explicit XTestInput(std::shared_ptr<ConnectionOwner> owner) : owner_(std::move(owner)) {}

  Result<void> move_mouse(std::int32_t x, std::int32_t y) override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    ::Display* d = c->display();
    return done(d, XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime));
  }

  Result<void> button(Button button, Direction direction) override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    return press(c->display(), button_number(button), direction);
  }

  // Wheel turns are buttons: 4 up, 5 down, 6 left, 7 right, one click a notch.
  Result<void> scroll(std::int32_t length, Axis axis) override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    ::Display* d = c->display();
    const bool vertical = axis == Axis::Vertical;
    const unsigned int b = length > 0 ? (vertical ? 5 : 7) : (vertical ? 4 : 6);
    const std::uint64_t clicks = length < 0 ? -static_cast<std::int64_t>(length) : length;
    for (std::uint64_t i = 0; i < clicks; ++i) {
      if (!XTestFakeButtonEvent(d, b, True, CurrentTime) ||
          !XTestFakeButtonEvent(d, b, False, CurrentTime)) {
        return fail(kRefused);
      }
    }
    return done(d, True);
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
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    return type_keysym(*c, keysym, direction);
  }

  Result<void> text(std::string_view utf8) override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    for (char32_t ch : utf8_scalars(utf8)) {
      if (auto r = type_keysym(*c, char_to_keysym(ch), Direction::Click); !r) return r;
    }
    return {};
  }

  Result<Point> location() override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    ::Display* d = c->display();
    Window root = 0;
    Window child = 0;
    int root_x = 0;
    int root_y = 0;
    int win_x = 0;
    int win_y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &root_x, &root_y, &win_x, &win_y,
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

  static Result<void> press(::Display* d, unsigned int b, Direction direction) {
    if (direction != Direction::Release && !XTestFakeButtonEvent(d, b, True, CurrentTime)) {
      return fail(kRefused);
    }
    if (direction != Direction::Press && !XTestFakeButtonEvent(d, b, False, CurrentTime)) {
      return fail(kRefused);
    }
    return done(d, True);
  }

  // Waits until the server has handled the requests, so input lands in order with
  // whatever the caller does next, also on another connection.
  static Result<void> done(::Display* d, int status) {
    XSync(d, False);
    return status ? Result<void>{} : fail(kRefused);
  }

  static Result<void> type_keysym(Connection& c, KeySym keysym, Direction direction) {
    const auto place = place_keysym(c, keysym);
    if (!place) {
      char text[80];
      std::snprintf(text, sizeof text, "no free key to type the keysym 0x%lX", keysym);
      return fail(text);
    }
    ::Display* d = c.display();
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    const bool with_shift = place->shifted && shift != 0;
    if (with_shift && !XTestFakeKeyEvent(d, shift, True, CurrentTime)) return fail(kRefused);
    if (direction != Direction::Release &&
        !XTestFakeKeyEvent(d, place->keycode, True, CurrentTime)) {
      return fail(kRefused);
    }
    if (direction != Direction::Press &&
        !XTestFakeKeyEvent(d, place->keycode, False, CurrentTime)) {
      return fail(kRefused);
    }
    if (with_shift && !XTestFakeKeyEvent(d, shift, False, CurrentTime)) return fail(kRefused);
    return done(d, True);
  }

  std::shared_ptr<ConnectionOwner> owner_;
};

}  // namespace

// The check borrows a pooled connection and gives it back at once: without a round
// trip once the pool holds one.
Result<std::unique_ptr<Input>> make_input(const std::shared_ptr<ConnectionOwner>& owner) {
  auto c = owner->lease();
  if (!c) return fail(kNoDisplay);
  if (!c->has_xtest()) return fail("the X server has no XTEST extension");
  return std::unique_ptr<Input>(std::make_unique<XTestInput>(owner));
}

}  // namespace quillon::platform::x11
