#pragma once
// Writers: the compact form (no whitespace) and the pretty form (two-space indent,
// ": " after keys, "[]" for empty arrays, no final line feed).

#include <cstddef>
#include <string>
#include <string_view>

#include "json/value.h"

namespace quillon::json {

std::string to_compact(const Value& value);
std::string to_pretty(const Value& value);

// Appends s as a JSON string (quotes included) with the program's escapes.
void append_string(std::string& out, std::string_view s);
// s as a JSON string, as append_string() writes it.
std::string string_text(std::string_view s);

// The most bytes write_string() puts down for s.
constexpr std::size_t max_string_size(std::string_view s) {
  return 2 + 6 * s.size();
}
// Writes s as append_string() does at out, which has room for max_string_size(s)
// bytes, and returns the end of what it wrote.
char* write_string(char* out, std::string_view s);

}  // namespace quillon::json
