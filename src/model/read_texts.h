#pragma once
// The error texts of the model readers, built from what was found and what the field
// expected.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quillon::model::read {

inline Error missing_field(std::string_view key) {
  return fail("missing field `" + std::string(key) + "`");
}
inline Error duplicate_field(std::string_view key) {
  return fail("duplicate field `" + std::string(key) + "`");
}
inline Error invalid_type(std::string_view found, std::string_view expected) {
  return fail("invalid type: " + std::string(found) + ", expected " + std::string(expected));
}
inline Error invalid_value(std::string_view found, std::string_view expected) {
  return fail("invalid value: " + std::string(found) + ", expected " + std::string(expected));
}
inline Error invalid_length(std::size_t count, std::string_view expected) {
  return fail("invalid length " + std::to_string(count) + ", expected " + std::string(expected));
}
inline Error unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  std::string text = "unknown variant `" + std::string(name) + "`, expected one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ", ";
    text += '`';
    text += names[i];
    text += '`';
  }
  return fail(std::move(text));
}

// The names of the number kinds in expected texts.
inline constexpr std::string_view kI32 = "i32";
inline constexpr std::string_view kU32 = "u32";
inline constexpr std::string_view kU64 = "u64";
inline constexpr std::string_view kF32 = "f32";
inline constexpr std::string_view kString = "a string";
inline constexpr std::string_view kBoolean = "a boolean";
inline constexpr std::string_view kLonger = "fewer elements in array";

}  // namespace quillon::model::read
