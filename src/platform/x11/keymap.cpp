/*
 * Translates between virtual-key codes and X keysyms, using arithmetic for digits, letters and
 * function keys and one shared table for the rest. Both directions scan that table from the top
 * and stop at the first acceptable row, so row order decides the result wherever a code or keysym
 * occurs twice. The two directions are not exact inverses: several keysyms fold into one virtual
 * key, and unsided modifiers come back sided.
 */
#include "platform/x11/keymap.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <array>

namespace quillon::platform::x11 {

namespace {

struct Pair {
  std::uint32_t vk;
  KeySym keysym;
};

// One row per key. The first row of a virtual key is the keysym that plays it; the
// first row of a keysym is the virtual key a hook reports for it. Letters, digits and
// function keys are ranges and handled in code.
constexpr std::array kPairs{
    Pair{0x08, XK_BackSpace},
    Pair{0x09, XK_Tab},
    Pair{0x09, XK_ISO_Left_Tab},
    Pair{0x0C, XK_Clear},
    Pair{0x0D, XK_Return},
    Pair{0x0D, XK_KP_Enter},
    Pair{0x10, XK_Shift_L},
    Pair{0x11, XK_Control_L},
    Pair{0x12, XK_Alt_L},
    Pair{0x13, XK_Pause},
    Pair{0x14, XK_Caps_Lock},
    Pair{0x1B, XK_Escape},
    Pair{0x20, XK_space},
    Pair{0x20, XK_KP_Space},
    Pair{0x21, XK_Prior},
    Pair{0x21, XK_KP_Prior},
    Pair{0x22, XK_Next},
    Pair{0x22, XK_KP_Next},
    Pair{0x23, XK_End},
    Pair{0x23, XK_KP_End},
    Pair{0x24, XK_Home},
    Pair{0x24, XK_KP_Home},
    Pair{0x25, XK_Left},
    Pair{0x25, XK_KP_Left},
    Pair{0x26, XK_Up},
    Pair{0x26, XK_KP_Up},
    Pair{0x27, XK_Right},
    Pair{0x27, XK_KP_Right},
    Pair{0x28, XK_Down},
    Pair{0x28, XK_KP_Down},
    Pair{0x29, XK_Select},
    Pair{0x2B, XK_Execute},
    Pair{0x2C, XK_Print},
    Pair{0x2D, XK_Insert},
    Pair{0x2D, XK_KP_Insert},
    Pair{0x2E, XK_Delete},
    Pair{0x2F, XK_Help},
    Pair{0x5B, XK_Super_L},
    Pair{0x5C, XK_Super_R},
    Pair{0x5D, XK_Menu},
    Pair{0x60, XK_KP_0},
    Pair{0x61, XK_KP_1},
    Pair{0x62, XK_KP_2},
    Pair{0x63, XK_KP_3},
    Pair{0x64, XK_KP_4},
    Pair{0x65, XK_KP_5},
    Pair{0x66, XK_KP_6},
    Pair{0x67, XK_KP_7},
    Pair{0x68, XK_KP_8},
    Pair{0x69, XK_KP_9},
    Pair{0x6A, XK_KP_Multiply},
    Pair{0x6B, XK_KP_Add},
    Pair{0x6C, XK_KP_Separator},
    Pair{0x6D, XK_KP_Subtract},
    Pair{0x6E, XK_KP_Decimal},
    Pair{0x6E, XK_KP_Delete},
    Pair{0x6F, XK_KP_Divide},
    Pair{0x90, XK_Num_Lock},
    Pair{0x91, XK_Scroll_Lock},
    Pair{0xA0, XK_Shift_L},
    Pair{0xA1, XK_Shift_R},
    Pair{0xA2, XK_Control_L},
    Pair{0xA3, XK_Control_R},
    Pair{0xA4, XK_Alt_L},
    Pair{0xA4, XK_Meta_L},
    Pair{0xA5, XK_Alt_R},
    Pair{0xA5, XK_ISO_Level3_Shift},
    Pair{0xA5, XK_Meta_R},
    Pair{0xAD, XF86XK_AudioMute},
    Pair{0xAE, XF86XK_AudioLowerVolume},
    Pair{0xAF, XF86XK_AudioRaiseVolume},
    Pair{0xB0, XF86XK_AudioNext},
    Pair{0xB1, XF86XK_AudioPrev},
    Pair{0xB2, XF86XK_AudioStop},
    Pair{0xB3, XF86XK_AudioPlay},
    Pair{0xBA, XK_semicolon},
    Pair{0xBA, XK_colon},
    Pair{0xBB, XK_equal},
    Pair{0xBB, XK_plus},
    Pair{0xBC, XK_comma},
    Pair{0xBD, XK_minus},
    Pair{0xBD, XK_underscore},
    Pair{0xBE, XK_period},
    Pair{0xBF, XK_slash},
    Pair{0xBF, XK_question},
    Pair{0xC0, XK_grave},
    Pair{0xC0, XK_asciitilde},
    Pair{0xDB, XK_bracketleft},
    Pair{0xDB, XK_braceleft},
    Pair{0xDC, XK_backslash},
    Pair{0xDC, XK_bar},
    Pair{0xDD, XK_bracketright},
    Pair{0xDD, XK_braceright},
    Pair{0xDE, XK_apostrophe},
    Pair{0xDE, XK_quotedbl},
    // The extra key of 102/105-key keyboards, left of Z: '<' unshifted.
    Pair{0xE2, XK_less},
    Pair{0xE2, XK_greater},
};

}  // namespace

// The ranges work by offset because X numbers these keysyms consecutively: 0x43 gives XK_a + 2,
// which is XK_c, and 0x87 gives XK_F1 + 23, which is XK_F24.
KeySym vk_to_keysym(std::uint32_t vk) {
  if (vk >= 0x30 && vk <= 0x39) return XK_0 + (vk - 0x30);
  if (vk >= 0x41 && vk <= 0x5A) return XK_a + (vk - 0x41);
  if (vk >= 0x70 && vk <= 0x87) return XK_F1 + (vk - 0x70);
  for (const auto& p : kPairs) {
    // For 0x0D this is XK_Return, since its row stands above the one for XK_KP_Enter; swapping
    // them would change the key that gets played.
    if (p.vk == vk) return p.keysym;
  }
  return NoSymbol;
}

// Folds many keysyms into one code, so a round trip can change the keysym: XK_KP_Enter gives 0x0D,
// which vk_to_keysym turns into XK_Return.
std::uint32_t keysym_to_vk(KeySym keysym) {
  if (keysym >= XK_0 && keysym <= XK_9) return 0x30 + static_cast<std::uint32_t>(keysym - XK_0);
  if (keysym >= XK_a && keysym <= XK_z) return 0x41 + static_cast<std::uint32_t>(keysym - XK_a);
  // Upper case shares the lower-case codes: XK_C and XK_c both give 0x41 + 2 = 0x43.
  if (keysym >= XK_A && keysym <= XK_Z) return 0x41 + static_cast<std::uint32_t>(keysym - XK_A);
  if (keysym >= XK_F1 && keysym <= XK_F24) return 0x70 + static_cast<std::uint32_t>(keysym - XK_F1);
  // The shifted digit row of a US layout.
  constexpr std::array<KeySym, 10> kShiftedDigits{
      XK_parenright, XK_exclam,      XK_at,        XK_numbersign, XK_dollar,
      XK_percent,    XK_asciicircum, XK_ampersand, XK_asterisk,   XK_parenleft};
  // The index is the digit, so the array must start with the symbol over 0: XK_at at index 2 gives
  // 0x32, the code of the 2 key.
  for (std::size_t i = 0; i < kShiftedDigits.size(); ++i) {
    if (kShiftedDigits[i] == keysym) return 0x30 + static_cast<std::uint32_t>(i);
  }
  // Left and right modifiers, as a low-level hook reports them: the sided codes.
  for (const auto& p : kPairs) {
    if (p.keysym != keysym) continue;
    // XK_Shift_L has rows under both 0x10 and 0xA0, with 0x10 first. Passing over the unsided row
    // lets the scan go on to 0xA0.
    if (p.vk == 0x10 || p.vk == 0x11 || p.vk == 0x12) continue;
    return p.vk;
  }
  return 0;
}

// Goes by way of the keysym, so codes that share one also share a keycode: 0x10 and 0xA0 both find
// the key of XK_Shift_L. Zero stands for an unknown code as well as for a keysym the keyboard
// lacks, and post_message relies on it to reject a key message.
std::uint32_t map_virtual_key(::Display* display, std::uint32_t vk) {
  const KeySym keysym = vk_to_keysym(vk);
  if (keysym == NoSymbol) return 0;
  return XKeysymToKeycode(display, keysym);
}

}  // namespace quillon::platform::x11
