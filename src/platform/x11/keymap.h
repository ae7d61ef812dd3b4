#pragma once
// Virtual-key codes (the program's key vocabulary) and X keysyms, both ways. Shared
// by input, posted keys, hotkey grabs and the recording hook.

#include <X11/Xlib.h>

#include <cstdint>

namespace quillon::platform::x11 {

// The keysym that plays a virtual key; NoSymbol when none. Letters give the
// lower-case keysym; the unsided Shift, Control and Alt give their left keys.
KeySym vk_to_keysym(std::uint32_t vk);
// The virtual key of a keysym, as a low-level hook reports it; 0 when none.
// Modifiers come out sided (0xA0..0xA5), letters of either case as 0x41..0x5A.
// Meant for a key's unshifted keysym (level 0); US shifted symbols map to their key.
std::uint32_t keysym_to_vk(KeySym keysym);
// MAPVK_VK_TO_VSC's place: the X keycode of the virtual key's keysym, 0 when the
// keyboard has none.
std::uint32_t map_virtual_key(::Display* display, std::uint32_t vk);

}  // namespace quillon::platform::x11
