#pragma once
// Byte-level pieces of JSON text shared by the reader and the document's quick scan,
// the one decoder of strings and numbers among them. A decode that fails says which
// fault and where; the reader words it with fault_text() at that place, the quick scan
// gives up and leaves the wording to the reader.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/result.h"
#include "json/value.h"

namespace quillon::json::detail {

inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

inline int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the well-formed UTF-8 sequence starting at s[0] (a byte >= 0x80), or 0.
inline std::size_t utf8_length(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
  const unsigned char c = b(0);
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (s.size() < 3 || !cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
    if (c == 0xED && b(1) > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (s.size() < 4 || !cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && b(1) > 0x8F) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;
}

// Eight bytes of text as one word, for passing over runs of plain bytes at a time.
inline std::uint64_t word_at(const char* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline constexpr std::uint64_t kWordOnes = 0x0101010101010101;
inline constexpr std::uint64_t kWordHighs = 0x8080808080808080;

// Whether a word may hold a quote, a reverse solidus or a control character: never
// false when it does, now and then true when it doesn't.
inline bool may_need_escape(std::uint64_t v) {
  const auto has_zero = [](std::uint64_t x) { return (x - kWordOnes) & ~x & kWordHighs; };
  const std::uint64_t below_space = (v - kWordOnes * 0x20) & ~v & kWordHighs;
  return (has_zero(v ^ (kWordOnes * '"')) | has_zero(v ^ (kWordOnes * '\\')) | below_space) != 0;
}

inline void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The byte a one-letter escape (after the reverse solidus) stands for, or 0 for a
// letter that is none ('u' included).
inline char simple_escape(char e) {
  switch (e) {
    case '"':
    case '\\':
    case '/':
      return e;
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return 0;
  }
}

// A number that scanned as well-formed, in its class: "number out of range" for one
// whose magnitude no double holds.
Result<Value> number_value(std::string_view num);

}  // namespace quillon::json::detail
