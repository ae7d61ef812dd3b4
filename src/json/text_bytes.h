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

// What ends the decoding of a string or a number short of its end.
enum class Fault : std::uint8_t {
  None,
  StringEof,
  Control,
  BadUtf8,
  BadEscape,
  LoneLeading,
  LoneTrailing,
  ValueEof,
  BadNumber,
};

// The reader's error text for a fault.
inline const char* fault_text(Fault f) {
  switch (f) {
    case Fault::None:
      return "";
    case Fault::StringEof:
      return "EOF while parsing a string";
    case Fault::Control:
      return "control character (\\u0000-\\u001F) found while parsing a string";
    case Fault::BadUtf8:
      return "invalid UTF-8 in string";
    case Fault::BadEscape:
      return "invalid escape";
    case Fault::LoneLeading:
      return "lone leading surrogate in hex escape";
    case Fault::LoneTrailing:
      return "lone trailing surrogate in hex escape";
    case Fault::ValueEof:
      return "EOF while parsing a value";
    case Fault::BadNumber:
      return "invalid number";
  }
  return "";
}

// Whether an escape that is half of a surrogate pair is a fault (Refuse) or only has to
// be well-formed (Keep: it stands as its three-byte form).
enum class Halves : std::uint8_t { Refuse, Keep };

struct StringEnd {
  std::size_t at;  // past the closing quote, or where the fault stands
  Fault fault = Fault::None;
  bool escaped = false;  // the text is in `out`; otherwise it is text[start, at - 1)
  bool lone = false;     // a half pair was kept
};

// The string whose body starts at text[pos], just past its opening quote. A string
// without escapes is left where it is; one with escapes is unescaped into out.
inline StringEnd decode_string(std::string_view text, std::size_t pos, std::string& out,
                               Halves halves) {
  const std::size_t start = pos;
  const std::size_t n = text.size();
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  while (pos < n) {
    const unsigned char c = at(pos);
    if (c == '"') return {pos + 1};
    if (c == '\\') break;
    if (c < 0x20) return {pos, Fault::Control};
    if (c < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t len = utf8_length(text.substr(pos));
    if (len == 0) return {pos, Fault::BadUtf8};
    pos += len;
  }
  if (pos >= n) return {pos, Fault::StringEof};
  StringEnd r{pos, Fault::None, true};
  out.assign(text.substr(start, pos - start));
  const auto hex4 = [&]() -> long {
    if (pos + 4 > n) return -2;
    long v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const int h = hex_value(text[pos + i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    pos += 4;
    return v;
  };
  const auto stop = [&](Fault f) {
    r.at = pos;
    r.fault = f;
    return r;
  };
  while (pos < n) {
    const unsigned char c = at(pos);
    if (c == '"') {
      r.at = pos + 1;
      return r;
    }
    if (c < 0x20) return stop(Fault::Control);
    if (c >= 0x80) {
      const std::size_t len = utf8_length(text.substr(pos));
      if (len == 0) return stop(Fault::BadUtf8);
      out.append(text.substr(pos, len));
      pos += len;
      continue;
    }
    ++pos;
    if (c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    if (pos >= n) return stop(Fault::StringEof);
    const char e = text[pos++];
    if (const char plain = simple_escape(e); plain != 0) {
      out += plain;
      continue;
    }
    if (e != 'u') return stop(Fault::BadEscape);
    const long first = hex4();
    if (first < 0) return stop(first == -2 ? Fault::StringEof : Fault::BadEscape);
    auto cp = static_cast<std::uint32_t>(first);
    bool half = false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      if (halves == Halves::Refuse) return stop(Fault::LoneTrailing);
      half = true;
    } else if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (pos + 2 > n || text[pos] != '\\' || text[pos + 1] != 'u') {
        if (halves == Halves::Refuse) return stop(Fault::LoneLeading);
        half = true;
      } else {
        const std::size_t second_at = pos;
        pos += 2;
        const long second = hex4();
        if (second < 0) return stop(second == -2 ? Fault::StringEof : Fault::BadEscape);
        if (second < 0xDC00 || second > 0xDFFF) {
          if (halves == Halves::Refuse) return stop(Fault::LoneLeading);
          half = true;
          pos = second_at;  // the second escape is read again on its own
        } else {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(second) - 0xDC00);
        }
      }
    }
    r.lone = r.lone || half;
    append_utf8(out, cp);
  }
  return stop(Fault::StringEof);
}

struct NumberEnd {
  std::size_t at;  // past the number, or where the fault stands
  Fault fault = Fault::None;
  bool plain = false;  // digits only: no sign, fraction or exponent
};

// The number that starts at text[pos], checked against the JSON grammar.
inline NumberEnd scan_number(std::string_view text, std::size_t pos) {
  const std::size_t n = text.size();
  const bool negative = pos < n && text[pos] == '-';
  if (negative) ++pos;
  if (pos >= n) return {pos, Fault::ValueEof};
  if (text[pos] == '0') {
    ++pos;
    if (pos < n && is_digit(text[pos])) return {pos, Fault::BadNumber};
  } else if (is_digit(text[pos])) {
    while (pos < n && is_digit(text[pos])) ++pos;
  } else {
    return {pos, Fault::BadNumber};
  }
  bool plain = !negative;
  const auto digits = [&]() -> Fault {
    if (pos >= n) return Fault::ValueEof;
    if (!is_digit(text[pos])) return Fault::BadNumber;
    while (pos < n && is_digit(text[pos])) ++pos;
    return Fault::None;
  };
  if (pos < n && text[pos] == '.') {
    plain = false;
    ++pos;
    if (const Fault f = digits(); f != Fault::None) return {pos, f};
  }
  if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
    plain = false;
    ++pos;
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (const Fault f = digits(); f != Fault::None) return {pos, f};
  }
  return {pos, Fault::None, plain};
}

// A number that scanned as well-formed, in its class: "number out of range" for one
// whose magnitude no double holds.
Result<Value> number_value(std::string_view num);

}  // namespace quillon::json::detail
