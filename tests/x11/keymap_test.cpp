// GoogleTest first: Xlib's None and Bool macros break its headers.
// clang-format off
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "platform/x11/keymap.h"
// clang-format on

namespace quillon::platform::x11 {
namespace {

// One row pairs a virtual-key code with a keysym. The round-trip table reads it in both
// directions, while the hook test further down reads it from keysym to code only.
struct KeyCase {
  std::uint32_t vk;
  KeySym keysym;
};

// Keys that go both ways unchanged.
class KeymapRoundTrip : public ::testing::TestWithParam<KeyCase> {};

// A row belongs in this table only if its keysym is the one vk_to_keysym picks for the code. 0x41
// gives XK_a and XK_a gives 0x41, so a row with XK_A would fail the first check.
TEST_P(KeymapRoundTrip, BothWays) {
  const auto& c = GetParam();
  EXPECT_EQ(vk_to_keysym(c.vk), c.keysym) << std::hex << c.vk;
  EXPECT_EQ(keysym_to_vk(c.keysym), c.vk) << std::hex << c.keysym;
}

// Runs of codes are sampled, mostly at their ends: 0x30 and 0x39 for the digits, 0x41 and 0x5A for
// the letters, 0x70, 0x7B and 0x87 for F1, F12 and F24.
INSTANTIATE_TEST_SUITE_P(
    Table, KeymapRoundTrip,
    ::testing::Values(
        KeyCase{0x08, XK_BackSpace}, KeyCase{0x09, XK_Tab}, KeyCase{0x0D, XK_Return},
        KeyCase{0x1B, XK_Escape}, KeyCase{0x20, XK_space}, KeyCase{0x21, XK_Prior},
        KeyCase{0x22, XK_Next}, KeyCase{0x23, XK_End}, KeyCase{0x24, XK_Home},
        KeyCase{0x25, XK_Left}, KeyCase{0x26, XK_Up}, KeyCase{0x27, XK_Right},
        KeyCase{0x28, XK_Down}, KeyCase{0x2C, XK_Print}, KeyCase{0x2D, XK_Insert},
        KeyCase{0x2E, XK_Delete}, KeyCase{0x30, XK_0}, KeyCase{0x39, XK_9}, KeyCase{0x41, XK_a},
        KeyCase{0x5A, XK_z}, KeyCase{0x5B, XK_Super_L}, KeyCase{0x60, XK_KP_0},
        KeyCase{0x69, XK_KP_9}, KeyCase{0x6A, XK_KP_Multiply}, KeyCase{0x6B, XK_KP_Add},
        KeyCase{0x6D, XK_KP_Subtract}, KeyCase{0x6E, XK_KP_Decimal}, KeyCase{0x6F, XK_KP_Divide},
        KeyCase{0x70, XK_F1}, KeyCase{0x7B, XK_F12}, KeyCase{0x87, XK_F24},
        KeyCase{0x90, XK_Num_Lock}, KeyCase{0x91, XK_Scroll_Lock}, KeyCase{0x13, XK_Pause},
        KeyCase{0x14, XK_Caps_Lock}, KeyCase{0xA0, XK_Shift_L}, KeyCase{0xA1, XK_Shift_R},
        KeyCase{0xA2, XK_Control_L}, KeyCase{0xA3, XK_Control_R}, KeyCase{0xA4, XK_Alt_L},
        KeyCase{0xA5, XK_Alt_R}, KeyCase{0xBA, XK_semicolon}, KeyCase{0xBB, XK_equal},
        KeyCase{0xBC, XK_comma}, KeyCase{0xBD, XK_minus}, KeyCase{0xBE, XK_period},
        KeyCase{0xBF, XK_slash}, KeyCase{0xC0, XK_grave}, KeyCase{0xDB, XK_bracketleft},
        KeyCase{0xDC, XK_backslash}, KeyCase{0xDD, XK_bracketright}, KeyCase{0xDE, XK_apostrophe},
        KeyCase{0xE2, XK_less}));

// These codes can't join the round-trip table: 0x10 gives XK_Shift_L, but XK_Shift_L goes back to
// 0xA0.
TEST(Keymap, UnsidedModifiersPlayTheLeftKey) {
  EXPECT_EQ(vk_to_keysym(0x10), static_cast<KeySym>(XK_Shift_L));
  EXPECT_EQ(vk_to_keysym(0x11), static_cast<KeySym>(XK_Control_L));
  EXPECT_EQ(vk_to_keysym(0x12), static_cast<KeySym>(XK_Alt_L));
}

// One direction only, as several keysyms share a code: XK_A and XK_a both give 0x41, yet 0x41
// gives just XK_a. The shifted signs follow the US layout, such as XK_exclam on 0x31.
TEST(Keymap, HooksSeeOtherKeysymsOfAKeyAsThatKey) {
  const KeyCase cases[] = {{0x41, XK_A},
                           {0x5A, XK_Z},
                           {0x0D, XK_KP_Enter},
                           {0x31, XK_exclam},
                           {0x30, XK_parenright},
                           {0xBB, XK_plus},
                           {0xBF, XK_question},
                           {0x09, XK_ISO_Left_Tab},
                           {0xA5, XK_ISO_Level3_Shift},
                           {0x24, XK_KP_Home}};
  for (const auto& c : cases) EXPECT_EQ(keysym_to_vk(c.keysym), c.vk) << std::hex << c.keysym;
}

// Zero and NoSymbol are the "no such key" answers. 0x88 is the code right after F24 (0x87), so it
// catches a function key range that runs one too far.
TEST(Keymap, UnknownBothWays) {
  EXPECT_EQ(vk_to_keysym(0x00), static_cast<KeySym>(NoSymbol));
  EXPECT_EQ(vk_to_keysym(0xFF), static_cast<KeySym>(NoSymbol));
  EXPECT_EQ(vk_to_keysym(0x88), static_cast<KeySym>(NoSymbol));
  EXPECT_EQ(keysym_to_vk(XK_eacute), 0U);
  EXPECT_EQ(keysym_to_vk(NoSymbol), 0U);
}

}  // namespace
}  // namespace quillon::platform::x11
