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
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>
// clang-format on

namespace quillon::platform::x11 {

namespace {

constexpr const char* kRefused = "simulating input failed: (the X server refused the event)";

constexpr const char* kNoDisplay = "could not open the X display";

// What the server shows of the pointer: where it is and which buttons are down.
struct PointerState {
  int x = 0;
  int y = 0;
  std::uint64_t buttons = 0;  // bit b: button b down
};

std::optional<PointerState> query_pointer(Connection& c) {
  ::Display* d = c.display();
  Window root = 0;
  Window child = 0;
  double root_x = 0;
  double root_y = 0;
  double win_x = 0;
  double win_y = 0;
  XIButtonState buttons{};
  XIModifierState mods{};
  XIGroupState group{};
  const bool ok = XIQueryPointer(d, c.pointer_device(), DefaultRootWindow(d), &root, &child,
                                 &root_x, &root_y, &win_x, &win_y, &buttons, &mods, &group) != 0;
  PointerState state{static_cast<int>(root_x), static_cast<int>(root_y), 0};
  for (int b = 0; b < buttons.mask_len * 8 && b < 64; ++b) {
    if (XIMaskIsSet(buttons.mask, b)) state.buttons |= std::uint64_t{1} << b;
  }
  if (buttons.mask != nullptr) XFree(buttons.mask);
  if (!ok || c.take_error() != 0) return std::nullopt;
  return state;
}

// Returns once the server shows the pointer as shown() wants it. XSync only says the
// server has read the events: while a window manager's passive grab holds the
// pointer, it keeps them queued, and the next step's motion would overtake them.
// Gives up after a while, since a button the user holds down or a grab that
// confines the pointer can keep the state from ever showing.
template <class Shown>
void settle(Connection& c, Shown shown) {
  using Clock = std::chrono::steady_clock;
  // Long enough for a window manager on a loaded machine.
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  for (int tries = 0;; ++tries) {
    const auto state = query_pointer(c);
    if (!state || shown(*state) || Clock::now() > deadline) return;
    // The window manager needs the processor to let the events go.
    if (tries >= 4) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

void settle_button(Connection& c, unsigned int button, bool down) {
  const std::uint64_t bit = std::uint64_t{1} << button;
  settle(c, [&](const PointerState& s) { return ((s.buttons & bit) != 0) == down; });
}

class XTestInput final : public Input {
 public:
  explicit XTestInput(std::shared_ptr<ConnectionOwner> owner) : owner_(std::move(owner)) {}

  Result<void> move_mouse(std::int32_t x, std::int32_t y) override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    ::Display* d = c->display();
    const int sent = XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    if (!owner_->take_buttons_sent()) return done(d, sent);
    if (!sent) return fail(kRefused);
    // After a click the next move must not be seen before it, nor the click after
    // this move: wait until the pointer shows where it went (clamped to the screen,
    // as the server does).
    const int at_x = std::clamp(x, 0, DisplayWidth(d, DefaultScreen(d)) - 1);
    const int at_y = std::clamp(y, 0, DisplayHeight(d, DefaultScreen(d)) - 1);
    settle(*c, [&](const PointerState& s) { return s.x == at_x && s.y == at_y; });
    return {};
  }

  Result<void> button(Button button, Direction direction) override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    return press(*c, button_number(button), direction);
  }

  // Wheel turns are buttons: 4 up, 5 down, 6 left, 7 right, one click a notch.
  Result<void> scroll(std::int32_t length, Axis axis) override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    ::Display* d = c->display();
    const bool vertical = axis == Axis::Vertical;
    const unsigned int b = length > 0 ? (vertical ? 5 : 7) : (vertical ? 4 : 6);
    const std::uint64_t clicks =
        length < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(length))
                   : static_cast<std::uint64_t>(length);
    // One notch at a time, each read by the server before the next: a stop comes
    // between two notches, and the server and whoever reads the wheel keep up
    // instead of the rest of the desktop waiting behind a queue of millions.
    for (std::uint64_t i = 0; i + 1 < clicks; ++i) {
      if (stop_requested()) return {};
      if (!XTestFakeButtonEvent(d, b, True, CurrentTime) ||
          !XTestFakeButtonEvent(d, b, False, CurrentTime)) {
        return fail(kRefused);
      }
      XSync(d, False);
    }
    if (clicks == 0 || stop_requested()) return {};
    // The server applies events in order: the last notch applied means all were.
    return press(*c, b, Direction::Click);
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
      if (stop_requested()) return {};
      if (auto r = type_keysym(*c, char_to_keysym(ch), Direction::Click); !r) return r;
    }
    return {};
  }

  Result<Point> location() override {
    auto c = owner_->lease();
    if (!c) return fail(kNoDisplay);
    const auto state = query_pointer(*c);
    if (!state) return fail("the pointer is on another screen");
    return Point{state->x, state->y};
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

  // Each event is seen applied before the next goes out: a release sent at once
  // after its press could otherwise be applied after the next step's motion.
  Result<void> press(Connection& c, unsigned int b, Direction direction) {
    ::Display* d = c.display();
    owner_->buttons_sent();
    if (direction != Direction::Release) {
      if (!XTestFakeButtonEvent(d, b, True, CurrentTime)) return fail(kRefused);
      settle_button(c, b, true);
    }
    if (direction != Direction::Press) {
      if (!XTestFakeButtonEvent(d, b, False, CurrentTime)) return fail(kRefused);
      settle_button(c, b, false);
    }
    return {};
  }

  // Waits until the server has read the requests, so input lands in order with
  // whatever the caller does next, also on another connection. Enough for keys and
  // for motion that no button event precedes.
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
