/*
 * Turns hotkey text into modifier flags and a virtual-key code. parse_hotkey splits the text at
 * each plus, reads the last token as the key and those before it as modifiers. Only the key can
 * make the parse fail.
 */
#include "engine/hotkey_parse.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <string>
#include <vector>

#include "platform/hotkeys.h"

namespace quillon::engine {

namespace {

// Changes only A to Z, so the result doesn't depend on the locale and the bytes of other UTF-8
// characters stay intact.
std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Code point by code point, by the simple one-to-one mappings, as Windows upper-cases
// a single character: "\u017F" (long s) becomes "S", while "\u00DF" stays as it is.
std::string upper_case(std::string_view utf8) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  icu::UnicodeString upper;
  // moveIndex32 steps over a surrogate pair as one code point, so characters beyond U+FFFF aren't
  // split.
  for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    upper.append(u_toupper(text.char32At(i)));
  }
  std::string out;
  upper.toUTF8String(out);
  return out;
}

// Expects text already upper-cased; a lowercase "a" or "f5" is refused here.
std::optional<std::uint32_t> key_code(const std::string& key) {
  if (key.size() == 1) {
    const char c = key[0];
    // For letters and digits the virtual-key code equals the ASCII code: "A" gives 0x41. A lone
    // "F" is also caught here, as a letter.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<std::uint32_t>(c);
    return std::nullopt;
  }
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    for (std::uint32_t n = 1; n <= 12; ++n) {
      // Comparing as text refuses "F05" and "F13" alike, while "F5" gives 0x70 + 5 - 1 = 0x74.
      if (key.substr(1) == std::to_string(n)) return 0x70 + n - 1;
    }
    return std::nullopt;
  }
  struct Named {
    std::string_view name;
    std::uint32_t vk;
  };
  constexpr std::array<Named, 6> kNamed{{{"END", 0x23},
                                         {"HOME", 0x24},
                                         {"INSERT", 0x2D},
                                         {"DELETE", 0x2E},
                                         {"PAGEUP", 0x21},
                                         {"PAGEDOWN", 0x22}}};
  for (const auto& n : kNamed) {
    if (n.name == key) return n.vk;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ParsedHotkey> parse_hotkey(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  // At least one token goes in, even for empty text, so tokens.back() below is valid. "Ctrl+"
  // yields "Ctrl" and an empty key, which is refused.
  for (;;) {
    const std::size_t plus = text.find('+', start);
    if (plus == std::string_view::npos) {
      tokens.push_back(text.substr(start));
      break;
    }
    tokens.push_back(text.substr(start, plus - start));
    start = plus + 1;
  }

  ParsedHotkey out;
  out.modifiers = platform::kModNoRepeat;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    // Tokens aren't trimmed: in "Ctrl + A" the modifier is "Ctrl " with its space, which matches
    // nothing, and the key " A" is refused.
    const std::string m = ascii_lower(tokens[i]);
    if (m == "alt") {
      out.modifiers |= platform::kModAlt;
    } else if (m == "ctrl" || m == "control") {
      out.modifiers |= platform::kModControl;
    } else if (m == "shift") {
      out.modifiers |= platform::kModShift;
    }
  }
  const auto vk = key_code(upper_case(tokens.back()));
  if (!vk) return std::nullopt;
  out.vk = *vk;
  return out;
}

}  // namespace quillon::engine
