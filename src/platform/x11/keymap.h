#pragma once
// Virtual-key codes (the program's key vocabulary) and X keysyms, both ways. Shared
// by input, posted keys, hotkey grabs and the recording hook.

#include <X11/Xlib.h>

#include <cstdint>

namespace quillon::platform::x11 {

// The keysym that plays a virtual key; NoSymbol when none.
KeySym vk_to_keysym(std::uint32_t vk);
// The virtual key of a keysym; 0 when none.
std::uint32_t keysym_to_vk(KeySym keysym);

}  // namespace quillon::platform::x11
