#pragma once
// Colour text: "#" and six hexadecimal digits, red, green, blue.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quillon::screen {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Reads colour text after any number of leading "#", digits in either case.
// Errors: "Invalid hex color: <text>" when six bytes don't remain,
// "invalid digit found in string" when a pair is not a hexadecimal number.
Result<Rgb> parse_hex_color(std::string_view text);

// "#RRGGBB" in upper-case digits.
std::string format_hex_color(Rgb color);

}  // namespace quillon::screen
