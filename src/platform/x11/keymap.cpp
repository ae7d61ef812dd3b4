#include "platform/x11/keymap.h"

namespace quillon::platform::x11 {

// Placeholder until the key tables land.
KeySym vk_to_keysym(std::uint32_t) { return NoSymbol; }
std::uint32_t keysym_to_vk(KeySym) { return 0; }

}  // namespace quillon::platform::x11
