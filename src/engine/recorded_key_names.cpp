#include "engine/recorded_key_names.h"

#include <array>
#include <string_view>

namespace quillon::engine {

namespace {

struct Named {
  std::uint32_t vk;
  std::string_view name;
};

// Single keys; letters, digits, the keypad digits and F1-F12 are ranges in code.
constexpr std::array kHookNames{
    Named{0x08, "Backspace"},   Named{0x09, "Tab"},           Named{0x0D, "Return"},
    Named{0x13, "Pause"},       Named{0x14, "CapsLock"},      Named{0x1B, "Escape"},
    Named{0x20, "Space"},       Named{0x21, "PageUp"},        Named{0x22, "PageDown"},
    Named{0x23, "End"},         Named{0x24, "Home"},          Named{0x25, "LeftArrow"},
    Named{0x26, "UpArrow"},     Named{0x27, "RightArrow"},    Named{0x28, "DownArrow"},
    Named{0x2C, "PrintScreen"}, Named{0x2D, "Insert"},        Named{0x2E, "Delete"},
    Named{0x5B, "MetaLeft"},    Named{0x6A, "KpMultiply"},    Named{0x6B, "KpPlus"},
    Named{0x6D, "KpMinus"},     Named{0x6E, "KpDelete"},      Named{0x6F, "KpDivide"},
    Named{0x90, "NumLock"},     Named{0x91, "ScrollLock"},    Named{0xA0, "ShiftLeft"},
    Named{0xA1, "ShiftRight"},  Named{0xA2, "ControlLeft"},   Named{0xA3, "ControlRight"},
    Named{0xA4, "Alt"},         Named{0xA5, "AltGr"},         Named{0xBA, "SemiColon"},
    Named{0xBB, "Equal"},       Named{0xBC, "Comma"},         Named{0xBD, "Minus"},
    Named{0xBE, "Dot"},         Named{0xBF, "Slash"},         Named{0xC0, "BackQuote"},
    Named{0xDB, "LeftBracket"}, Named{0xDC, "BackSlash"},     Named{0xDD, "RightBracket"},
    Named{0xDE, "Quote"},       Named{0xE2, "IntlBackslash"},
};

// Keys whose hook name both players already know (after lower-casing), and Insert,
// which the posted-message player knows.
constexpr std::array<std::string_view, 12> kKeptAsNamed{
    "Alt",      "Backspace", "Delete", "End",   "Escape", "Home",
    "PageDown", "PageUp",    "Return", "Space", "Tab",    "Insert"};

// Keys stored under the players' own names. The punctuation keys and the keypad's
// digits and operators are stored as the character they type: the synthetic-input
// player types it, the posted-message player skips it.
constexpr std::array kRenamed{
    Named{0x25, "left"},  Named{0x26, "up"},    Named{0x27, "right"}, Named{0x28, "down"},
    Named{0xA0, "shift"}, Named{0xA1, "shift"}, Named{0xA2, "ctrl"},  Named{0xA3, "ctrl"},
    Named{0x6A, "*"},     Named{0x6B, "+"},     Named{0x6D, "-"},     Named{0x6F, "/"},
    Named{0xBA, ";"},     Named{0xBB, "="},     Named{0xBC, ","},     Named{0xBD, "-"},
    Named{0xBE, "."},     Named{0xBF, "/"},     Named{0xC0, "`"},     Named{0xDB, "["},
    Named{0xDC, "\\"},    Named{0xDD, "]"},     Named{0xDE, "'"},
};

}  // namespace

std::string hook_key_name(std::uint32_t vk) {
  if (vk >= 0x30 && vk <= 0x39) return "Num" + std::string(1, static_cast<char>('0' + vk - 0x30));
  if (vk >= 0x41 && vk <= 0x5A) return "Key" + std::string(1, static_cast<char>('A' + vk - 0x41));
  if (vk >= 0x60 && vk <= 0x69) return "Kp" + std::string(1, static_cast<char>('0' + vk - 0x60));
  if (vk >= 0x70 && vk <= 0x7B) return "F" + std::to_string(vk - 0x70 + 1);
  for (const auto& n : kHookNames) {
    if (n.vk == vk) return std::string(n.name);
  }
  return "Unknown(" + std::to_string(vk) + ")";
}

std::optional<std::string> recorded_key_name(std::uint32_t vk) {
  if (vk >= 0x30 && vk <= 0x39) return std::string(1, static_cast<char>('0' + vk - 0x30));
  if (vk >= 0x41 && vk <= 0x5A) return std::string(1, static_cast<char>('a' + vk - 0x41));
  if (vk >= 0x60 && vk <= 0x69) return std::string(1, static_cast<char>('0' + vk - 0x60));
  if (vk >= 0x70 && vk <= 0x7B) return hook_key_name(vk);
  for (const auto& n : kRenamed) {
    if (n.vk == vk) return std::string(n.name);
  }
  const std::string name = hook_key_name(vk);
  for (const auto kept : kKeptAsNamed) {
    if (!kept.empty() && kept == name) return name;
  }
  return std::nullopt;
}

}  // namespace quillon::engine
