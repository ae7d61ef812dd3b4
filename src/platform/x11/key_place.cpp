/*
 * Turns a character into a keysym and finds a keycode that types it, rebinding a key when the
 * keyboard has none. The lookup runs in three stages: a key that already carries the keysym, then
 * an empty keycode, then the least recently used spare. The spare-key table belongs to the
 * connection owner, so its lock is held from the first search to the rebinding.
 */
#include "platform/x11/key_place.h"

#include <X11/keysym.h>

#include "platform/x11/spare_key_record.h"

namespace quillon::platform::x11 {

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
  // Beyond Latin-1 the code point is tagged with 0x01000000: U+20AC becomes 0x010020AC.
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return c;
  return 0x01000000 | c;
}

std::optional<KeyPlace> place_keysym(Connection& connection, KeySym keysym) {
  ConnectionOwner& owner = connection.owner();
  const auto lock = owner.lock_spare_keys();
  SpareKeys& spares = owner.spare_keys();
  const KeyboardMap& map = connection.keyboard_map();
  for (int level = 0; level < 2; ++level) {
    for (int kc = map.min; kc <= map.max; ++kc) {
      if (map.at(kc, level) != keysym) continue;
      if (auto it = spares.bound.find(kc);
          it != spares.bound.end() && it->second.keysym == keysym) {
        // Renewing the stamp keeps a spare still in use from being the oldest, and so the next one
        // rebound.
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
  // With the keysym on both levels, a held Shift does not change what the key types.
  KeySym both[2] = {keysym, keysym};
  ::Display* display = connection.display();
  XChangeKeyboardMapping(display, chosen, 2, both, 1);
  record_spare_key(display, chosen, keysym);
  // The server must have the new mapping before cached maps are declared stale.
  XSync(display, False);
  owner.keyboard_changed();
  return KeyPlace{static_cast<KeyCode>(chosen), false};
}

}  // namespace quillon::platform::x11
