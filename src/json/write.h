#pragma once
// Writers: the compact form (no whitespace) and the pretty form (two-space indent,
// ": " after keys, "[]" for empty arrays, no final line feed).

#include <string>
#include <string_view>

#include "json/value.h"

namespace quillon::json {

std::string to_compact(const Value& value);
std::string to_pretty(const Value& value);

// Appends s as a JSON string (quotes included) with the program's escapes.
void append_string(std::string& out, std::string_view s);

}  // namespace quillon::json
