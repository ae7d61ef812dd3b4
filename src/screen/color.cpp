/*
 * Converts between colour text and three 8-bit channels. Parsing strips the leading "#" signs,
 * requires six bytes and reads them pair by pair, stopping at the first bad pair.
 */
#include "screen/color.h"

#include <array>

namespace quillon::screen {

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One channel of two bytes as an unsigned base-16 number; a single leading "+" is
// allowed, which leaves a one-digit number.
Result<std::uint8_t> parse_pair(std::string_view pair) {
  // "+F" therefore reads as 15, while "++" fails on its second sign.
  if (pair.front() == '+') pair.remove_prefix(1);
  int value = 0;
  for (char c : pair) {
    const int d = hex_digit(c);
    if (d < 0) return fail("invalid digit found in string");
    value = value * 16 + d;
  }
  // Two digits give at most 15 * 16 + 15 = 255, so the cast loses nothing.
  return static_cast<std::uint8_t>(value);
}
}  // namespace

Result<Rgb> parse_hex_color(std::string_view text) {
  std::string_view rest = text;
  while (!rest.empty() && rest.front() == '#') rest.remove_prefix(1);
  if (rest.size() != 6) return fail("Invalid hex color: " + std::string(text));
  std::array<std::uint8_t, 3> channels{};
  for (std::size_t i = 0; i < 3; ++i) {
    auto channel = parse_pair(rest.substr(i * 2, 2));
    if (!channel) return std::move(channel).take_error();
    channels[i] = *channel;
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

std::string format_hex_color(Rgb color) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (std::uint8_t c : {color.red, color.green, color.blue}) {
    // The high four bits come first: 175 is 0xAF and gives "AF".
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
  }
  return out;
}

}  // namespace quillon::screen
