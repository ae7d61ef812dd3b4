#pragma once
// The hotkey text: modifiers and one key joined by "+", as in "Ctrl+Shift+F5".

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon::engine {

struct ParsedHotkey {
  std::uint32_t modifiers = 0;  // platform kMod* flags, the no-repeat flag always set
  std::uint32_t vk = 0;         // the virtual-key code
  bool operator==(const ParsedHotkey&) const = default;
};

// nullopt when the text names no valid combination. Modifier tokens other than
// alt, ctrl, control and shift (in any case) are skipped; the key, upper-cased one
// character at a time, must be a letter, a digit, F1-F12, Home, End, Insert, Delete,
// PageUp or PageDown.
std::optional<ParsedHotkey> parse_hotkey(std::string_view text);

}  // namespace quillon::engine
