#include "engine/recorded_key_names.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct NameCase {
  std::uint32_t vk;
  const char* hook_name;
  std::optional<std::string> stored;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.hook_name;
}

class RecordedKeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RecordedKeyNames, HookNameAndStoredName) {
  const auto& c = GetParam();
  EXPECT_EQ(engine::hook_key_name(c.vk), c.hook_name);
  EXPECT_EQ(engine::recorded_key_name(c.vk), c.stored);
}

const std::optional<std::string> kNone;

INSTANTIATE_TEST_SUITE_P(
    Table, RecordedKeyNames,
    ::testing::Values(
        // Stored as the hook names them.
        NameCase{0x08, "Backspace", "Backspace"}, NameCase{0x09, "Tab", "Tab"},
        NameCase{0x0D, "Return", "Return"}, NameCase{0x1B, "Escape", "Escape"},
        NameCase{0x20, "Space", "Space"}, NameCase{0x21, "PageUp", "PageUp"},
        NameCase{0x22, "PageDown", "PageDown"}, NameCase{0x23, "End", "End"},
        NameCase{0x24, "Home", "Home"}, NameCase{0x2D, "Insert", "Insert"},
        NameCase{0x2E, "Delete", "Delete"}, NameCase{0x70, "F1", "F1"},
        NameCase{0x79, "F10", "F10"}, NameCase{0x7B, "F12", "F12"}, NameCase{0xA4, "Alt", "Alt"},
        // The players' own names.
        NameCase{0x41, "KeyA", "a"}, NameCase{0x5A, "KeyZ", "z"}, NameCase{0x30, "Num0", "0"},
        NameCase{0x39, "Num9", "9"}, NameCase{0x25, "LeftArrow", "left"},
        NameCase{0x26, "UpArrow", "up"}, NameCase{0x27, "RightArrow", "right"},
        NameCase{0x28, "DownArrow", "down"}, NameCase{0xA0, "ShiftLeft", "shift"},
        NameCase{0xA1, "ShiftRight", "shift"}, NameCase{0xA2, "ControlLeft", "ctrl"},
        NameCase{0xA3, "ControlRight", "ctrl"},
        // The character they type.
        NameCase{0x60, "Kp0", "0"}, NameCase{0x69, "Kp9", "9"}, NameCase{0x6A, "KpMultiply", "*"},
        NameCase{0x6B, "KpPlus", "+"}, NameCase{0x6D, "KpMinus", "-"},
        NameCase{0x6F, "KpDivide", "/"}, NameCase{0xBA, "SemiColon", ";"},
        NameCase{0xBB, "Equal", "="}, NameCase{0xBC, "Comma", ","}, NameCase{0xBD, "Minus", "-"},
        NameCase{0xBE, "Dot", "."}, NameCase{0xBF, "Slash", "/"}, NameCase{0xC0, "BackQuote", "`"},
        NameCase{0xDB, "LeftBracket", "["}, NameCase{0xDC, "BackSlash", "\\"},
        NameCase{0xDD, "RightBracket", "]"}, NameCase{0xDE, "Quote", "'"},
        // Keys no player presses.
        NameCase{0x13, "Pause", kNone}, NameCase{0x14, "CapsLock", kNone},
        NameCase{0x2C, "PrintScreen", kNone}, NameCase{0x5B, "MetaLeft", kNone},
        NameCase{0x6E, "KpDelete", kNone}, NameCase{0x90, "NumLock", kNone},
        NameCase{0x91, "ScrollLock", kNone}, NameCase{0xA5, "AltGr", kNone},
        NameCase{0xE2, "IntlBackslash", kNone}, NameCase{0x7C, "Unknown(124)", kNone},
        NameCase{0x10, "Unknown(16)", kNone}, NameCase{0, "Unknown(0)", kNone},
        NameCase{0xFFFFFFFF, "Unknown(4294967295)", kNone}));

}  // namespace
}  // namespace quillon
