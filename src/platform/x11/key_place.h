#pragma once
// Where a keysym sits on the keyboard, for keys typed by character.

#include <X11/Xlib.h>

#include <optional>

#include "platform/x11/connection_owner.h"

namespace quillon::platform::x11 {

// The keysym that types a character (Latin-1 as itself, control characters as
// their keys, everything else as a Unicode keysym).
KeySym char_to_keysym(char32_t c);

struct KeyPlace {
  KeyCode keycode = 0;
  bool shifted = false;  // on the second level: typed with Shift
};

// The key that types keysym on its first level, else its second. When the keyboard
// has none, a keycode that carries no keysym at all is bound to it on both levels
// and left bound while the process runs: a client that reads the key later must
// still find the keysym, which an immediate restore would take away. The owner gives
// the keys back at the end. With no free keycode left, the spare
// typed longest ago is bound again. nullopt when neither is left. Reads the
// connection's cached keyboard map; a binding makes every cached map stale.
std::optional<KeyPlace> place_keysym(Connection& connection, KeySym keysym);

}  // namespace quillon::platform::x11
