#pragma once

#include <string>
#include <string_view>

namespace quillon::text {

// Full Unicode lower-casing (the root locale's rules) of UTF-8 text; a character may
// change length ("İ" becomes "i̇", the Kelvin sign "k").
std::string to_lower(std::string_view utf8);

}  // namespace quillon::text
