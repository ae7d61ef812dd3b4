#include "platform/x11/key_place.h"

#include <X11/keysym.h>

namespace quillon::platform::x11 {

namespace {

struct Mapping {
  int min = 8;
  int max = 255;
  int per = 0;
  KeySym* syms = nullptr;

  explicit Mapping(::Display* d) {
    XDisplayKeycodes(d, &min, &max);
    syms = XGetKeyboardMapping(d, static_cast<KeyCode>(min), max - min + 1, &per);
  }
  ~Mapping() {
    if (syms != nullptr) XFree(syms);
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;

  KeySym at(int keycode, int level) const {
    if (syms == nullptr || level >= per) return NoSymbol;
    return syms[(keycode - min) * per + level];
  }
};

}  // namespace

KeySym char_to_keysym(char32_t c) {
  switch (c) {
    case U'\n':
    case U'\r':
      return XK_Return;
    case U'\t':
      return XK_Tab;
    case U'\b':
      return XK_BackSpace;
    case 0x1B:
      return XK_Escape;
    case 0x7F:
      return XK_Delete;
    default:
      break;
  }
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return c;
  return 0x01000000 | c;
}

std::optional<KeyPlace> place_keysym(::Display* display, KeySym keysym) {
  const Mapping map(display);
  for (int level = 0; level < 2; ++level) {
    for (int kc = map.min; kc <= map.max; ++kc) {
      if (map.at(kc, level) == keysym) return KeyPlace{static_cast<KeyCode>(kc), level == 1};
    }
  }
  for (int kc = map.max; kc >= map.min; --kc) {
    bool free = true;
    for (int level = 0; level < map.per && free; ++level) free = map.at(kc, level) == NoSymbol;
    if (!free) continue;
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, kc, 2, both, 1);
    XSync(display, False);
    return KeyPlace{static_cast<KeyCode>(kc), false};
  }
  return std::nullopt;
}

}  // namespace quillon::platform::x11
