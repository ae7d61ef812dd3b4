// Posted window messages as X events sent to the window: the receiving client sees
// them with send_event set, wherever the pointer and the focus are.

// Our headers first: Xlib's macros break the platform headers.
// clang-format off
#include "platform/x11/post_message.h"
#include "platform/x11/key_place.h"
#include "platform/x11/keymap.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

namespace quillon::platform::x11 {

namespace {

constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;
constexpr std::uint32_t kWmChar = 0x0102;
constexpr std::uint32_t kWmMouseMove = 0x0200;
constexpr std::uint32_t kWmLButtonDown = 0x0201;
constexpr std::uint32_t kWmLButtonUp = 0x0202;
constexpr std::uint32_t kWmRButtonDown = 0x0204;
constexpr std::uint32_t kWmRButtonUp = 0x0205;
constexpr std::uint32_t kWmMButtonDown = 0x0207;
constexpr std::uint32_t kWmMButtonUp = 0x0208;

// The X modifier and button state of a mouse message's MK_ flags.
unsigned int state_of(std::uint64_t wparam) {
  unsigned int state = 0;
  if (wparam & 0x0001) state |= Button1Mask;
  if (wparam & 0x0002) state |= Button3Mask;
  if (wparam & 0x0004) state |= ShiftMask;
  if (wparam & 0x0008) state |= ControlMask;
  if (wparam & 0x0010) state |= Button2Mask;
  return state;
}

unsigned int button_mask(unsigned int button) {
  return button == 1 ? Button1Mask : button == 2 ? Button2Mask : Button3Mask;
}

bool send(::Display* d, Window w, XEvent& event, long mask) {
  return XSendEvent(d, w, False, mask, &event) != 0;
}

// A pointer event at the client position packed in lparam (low word x, high y).
bool send_pointer(::Display* d, Window w, int type, unsigned int button, unsigned int state,
                  std::int64_t lparam) {
  const auto packed = static_cast<std::uint32_t>(lparam);
  const int x = static_cast<std::int16_t>(packed & 0xFFFF);
  const int y = static_cast<std::int16_t>(packed >> 16);
  const Window root = DefaultRootWindow(d);
  int root_x = x;
  int root_y = y;
  Window child = 0;
  XTranslateCoordinates(d, w, root, x, y, &root_x, &root_y, &child);

  XEvent event{};
  if (type == MotionNotify) {
    XMotionEvent& m = event.xmotion;
    m.type = MotionNotify;
    m.display = d;
    m.window = w;
    m.root = root;
    m.subwindow = 0;
    m.time = CurrentTime;
    m.x = x;
    m.y = y;
    m.x_root = root_x;
    m.y_root = root_y;
    m.state = state;
    m.is_hint = NotifyNormal;
    m.same_screen = True;
    return send(d, w, event, PointerMotionMask);
  }
  XButtonEvent& b = event.xbutton;
  b.type = type;
  b.display = d;
  b.window = w;
  b.root = root;
  b.subwindow = 0;
  b.time = CurrentTime;
  b.x = x;
  b.y = y;
  b.x_root = root_x;
  b.y_root = root_y;
  b.state = state;
  b.button = button;
  b.same_screen = True;
  return send(d, w, event, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
}

bool send_key(::Display* d, Window w, int type, unsigned int keycode, unsigned int state) {
  XEvent event{};
  XKeyEvent& k = event.xkey;
  k.type = type;
  k.display = d;
  k.window = w;
  k.root = DefaultRootWindow(d);
  k.subwindow = 0;
  k.time = CurrentTime;
  k.x = k.y = k.x_root = k.y_root = 0;
  k.state = state;
  k.keycode = keycode;
  k.same_screen = True;
  return send(d, w, event, type == KeyPress ? KeyPressMask : KeyReleaseMask);
}

// The keycode of a key message: the scan-code field, where map_virtual_key put the
// X keycode; else the virtual key's own key.
unsigned int keycode_of(::Display* d, std::uint64_t vk, std::int64_t lparam) {
  const unsigned int scan = (static_cast<std::uint32_t>(lparam) >> 16) & 0xFF;
  if (scan != 0) return scan;
  return map_virtual_key(d, static_cast<std::uint32_t>(vk));
}

}  // namespace

bool post_message(Connection& connection, Window w, std::uint32_t msg, std::uint64_t wparam,
                  std::int64_t lparam) {
  ::Display* d = connection.display();
  switch (msg) {
    case kWmMouseMove:
      return send_pointer(d, w, MotionNotify, 0, state_of(wparam), lparam);
    case kWmLButtonDown:
    case kWmRButtonDown:
    case kWmMButtonDown:
    case kWmLButtonUp:
    case kWmRButtonUp:
    case kWmMButtonUp: {
      const bool down = msg == kWmLButtonDown || msg == kWmRButtonDown || msg == kWmMButtonDown;
      const unsigned int button = msg <= kWmLButtonUp ? 1 : msg <= kWmRButtonUp ? 3 : 2;
      // X reports the state before the event: a press without its own button, a
      // release with it.
      unsigned int state = state_of(wparam);
      state = down ? state & ~button_mask(button) : state | button_mask(button);
      return send_pointer(d, w, down ? ButtonPress : ButtonRelease, button, state, lparam);
    }
    case kWmKeyDown:
    case kWmKeyUp: {
      const unsigned int keycode = keycode_of(d, wparam, lparam);
      if (keycode == 0) return false;
      return send_key(d, w, msg == kWmKeyDown ? KeyPress : KeyRelease, keycode, 0);
    }
    case kWmChar: {
      const auto place = place_keysym(connection, char_to_keysym(static_cast<char32_t>(wparam)));
      if (!place) return false;
      const unsigned int state = place->shifted ? ShiftMask : 0;
      return send_key(d, w, KeyPress, place->keycode, state) &&
             send_key(d, w, KeyRelease, place->keycode, state);
    }
    default:
      return false;
  }
}

}  // namespace quillon::platform::x11
