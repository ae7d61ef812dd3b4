#include "platform/x11/key_place.h"

#include <X11/keysym.h>

#include <cstdint>
#include <map>
#include <mutex>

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
  // Carries keysym the way place_keysym binds it: on the first two levels and
  // nowhere else but the server's own copy of them into the second group.
  bool bound_to(int keycode, KeySym keysym) const {
    if (at(keycode, 0) != keysym || at(keycode, 1) != keysym) return false;
    for (int level = 2; level < per; ++level) {
      const KeySym s = at(keycode, level);
      if (s != NoSymbol && s != keysym) return false;
    }
    return true;
  }
};

// The spare keys this process bound, with when each was last typed. The server has
// only a few free keycodes (19 on Xvfb), so once they are taken the spare typed
// longest ago is bound again. Only our own: a key of the keyboard map can look the
// same (BackSpace does), and rebinding it would break it.
struct SpareKeys {
  struct Use {
    KeySym keysym = NoSymbol;
    std::uint64_t at = 0;
  };
  std::mutex mutex;
  std::map<int, Use> bound;
  std::uint64_t clock = 0;
};

SpareKeys& spare_keys() {
  static SpareKeys keys;
  return keys;
}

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
  SpareKeys& spares = spare_keys();
  // One binding at a time, so two threads can't take the same free key.
  std::lock_guard lock(spares.mutex);
  const Mapping map(display);
  for (int level = 0; level < 2; ++level) {
    for (int kc = map.min; kc <= map.max; ++kc) {
      if (map.at(kc, level) != keysym) continue;
      if (auto it = spares.bound.find(kc);
          it != spares.bound.end() && it->second.keysym == keysym) {
        it->second.at = ++spares.clock;
      }
      return KeyPlace{static_cast<KeyCode>(kc), level == 1};
    }
  }
  int chosen = 0;
  for (int kc = map.max; kc >= map.min && chosen == 0; --kc) {
    bool free = true;
    for (int level = 0; level < map.per && free; ++level) free = map.at(kc, level) == NoSymbol;
    if (free) chosen = kc;
  }
  if (chosen == 0) {
    std::uint64_t oldest = 0;
    for (const auto& [kc, use] : spares.bound) {
      if (kc < map.min || kc > map.max || !map.bound_to(kc, use.keysym)) continue;
      if (chosen == 0 || use.at < oldest) {
        chosen = kc;
        oldest = use.at;
      }
    }
  }
  if (chosen == 0) return std::nullopt;
  spares.bound[chosen] = {keysym, ++spares.clock};
  KeySym both[2] = {keysym, keysym};
  XChangeKeyboardMapping(display, chosen, 2, both, 1);
  XSync(display, False);
  return KeyPlace{static_cast<KeyCode>(chosen), false};
}

}  // namespace quillon::platform::x11
