/*
 * Reads JSON from a text by moving one position forward, with a depth count for open containers. A
 * caller opens a container, then alternates next_key() or next_element() with reading one value
 * until they return false, which also closes the container. read_value() builds a tree by
 * recursion over these same steps, while skip_value() checks syntax without building anything.
 * Errors carry no position: where() derives it from the place reading stopped, so it has to be
 * called before the reader moves on. A string that had escapes sits in scratch_ and lasts until
 * the next string is read.
 */
#include "json/reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "json/text_bytes.h"

namespace quillon::json {

using detail::is_digit;

namespace {

bool is_ws(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// For a number that std::from_chars found out of range: whether it is too large (as
// opposed to too small, which reads as zero). Decides by the decimal exponent of the
// first significant digit.
bool overflows(std::string_view num) {
  // magnitude becomes the power of ten of the first significant digit, before the exponent is
  // added. "123e400" has three integer digits, so 2 + 400 = 402 and it is too large; "0.001e-400"
  // has two zeros after the point, so -3 - 400 = -403 and it is too small.
  std::size_t i = num[0] == '-' ? 1 : 0;
  long long magnitude = 0;
  bool found = false;
  long long int_digits = 0;
  for (; i < num.size() && is_digit(num[i]); ++i) {
    if (found || num[i] != '0') {
      found = true;
      ++int_digits;
    }
  }
  if (found) {
    magnitude = int_digits - 1;
  } else if (i < num.size() && num[i] == '.') {
    long long zeros = 0;
    for (++i; i < num.size() && num[i] == '0'; ++i) ++zeros;
    magnitude = -zeros - 1;
  }
  while (i < num.size() && num[i] != 'e' && num[i] != 'E') ++i;
  long long exponent = 0;
  if (i < num.size()) {
    ++i;
    bool negative = false;
    if (num[i] == '+' || num[i] == '-') negative = num[i++] == '-';
    for (; i < num.size(); ++i) {
      // Growth stops once the exponent has reached a billion, so a long run of digits cannot
      // overflow the long long.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (num[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // The sign is enough: a number out of a double's range lies hundreds of powers of ten away from
  // 1.
  return magnitude + exponent > 0;
}

}  // namespace

// Moves past white space but does not consume the byte it returns, so callers step over it with
// ++pos_ themselves.
char Reader::peek() {
  while (pos_ < text_.size() && is_ws(text_[pos_])) ++pos_;
  return pos_ < text_.size() ? text_[pos_] : '\0';
}

std::string Reader::where() const {
  std::size_t line = 1;
  std::size_t line_start = 0;
  const std::size_t end = std::min(pos_, text_.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return " at line " + std::to_string(line) + " column " + std::to_string(end - line_start);
}

Result<void> Reader::open_level() {
  // A container that would bring depth_ to kNestingLimit is refused, which bounds the recursion in
  // read_value(). The check precedes ++pos_, so the error is placed at the bracket.
  if (++depth_ >= kNestingLimit) return fail("recursion limit exceeded");
  ++pos_;
  return {};
}

Result<void> Reader::begin_object() {
  if (peek() != '{') return fail("expected `{`");
  return open_level();
}

Result<void> Reader::expect_colon() {
  const char c = peek();
  if (c == ':') {
    ++pos_;
    return {};
  }
  return fail(c == '\0' ? "EOF while parsing an object" : "expected `:`");
}

// On true the colon is consumed too, and the caller must read the value next. first must be true
// just for the first call after the opening brace, because it waives the comma. key may point into
// scratch_, so it has to be copied before another string is read.
Result<bool> Reader::next_key(bool first, std::string_view& key, bool* lone) {
  char c = peek();
  if (c == '}') {
    ++pos_;
    --depth_;
    return false;
  }
  if (!first) {
    if (c == '\0') return fail("EOF while parsing an object");
    if (c != ',') return fail("expected `,` or `}`");
    ++pos_;
    c = peek();
    if (c == '}') return fail("trailing comma");
  }
  if (c == '\0') return fail("EOF while parsing an object");
  if (c != '"') return fail("key must be a string");
  ++pos_;
  auto s = read_string_body(lone);
  if (!s) return std::move(s).take_error();
  key = *s;
  auto colon = expect_colon();
  if (!colon) return std::move(colon).take_error();
  return true;
}

Result<void> Reader::begin_array() {
  if (peek() != '[') return fail("expected `[`");
  return open_level();
}

// On true nothing of the element is consumed; on false the closing bracket is, and depth_ has
// dropped by one.
Result<bool> Reader::next_element(bool first) {
  char c = peek();
  if (c == ']' && first) {
    ++pos_;
    --depth_;
    return false;
  }
  if (!first) {
    if (c == ']') {
      ++pos_;
      --depth_;
      return false;
    }
    if (c == '\0') return fail("EOF while parsing a list");
    if (c != ',') return fail("expected `,` or `]`");
    ++pos_;
    if (peek() == ']') return fail("trailing comma");
  }
  if (peek() == '\0') return fail("EOF while parsing a list");
  return true;
}

// Accepts only the closing bracket, for a list in which no further element is expected: after the
// 2, `[1,2,3]` gives "trailing characters" and `[1,2,]` gives "trailing comma".
Result<void> Reader::end_array() {
  const char c = peek();
  if (c == ']') {
    ++pos_;
    --depth_;
    return {};
  }
  if (c == ',') {
    ++pos_;
    return fail(peek() == ']' ? "trailing comma" : "trailing characters");
  }
  if (c == '\0') return fail("EOF while parsing a list");
  return fail("trailing characters");
}

Result<std::string_view> Reader::read_string(bool* lone) {
  if (peek() != '"') return fail("expected value");
  ++pos_;
  return read_string_body(lone);
}

Result<Value> Reader::read_number(std::string_view& text) {
  // This overload skips no white space, so pos_ must already stand on the number's first byte.
  const std::size_t start = pos_;
  auto v = read_number();
  if (v) text = text_.substr(start, pos_ - start);
  return v;
}

// Expects pos_ just past the opening quote. r.at is one past the closing quote: for "ab" at offset
// 0, start is 1 and r.at is 4, which leaves 4 - 1 - 1 = 2 bytes. A null lone refuses half
// surrogate pairs; otherwise *lone is set on finding one but not cleared, so the caller
// initialises it.
Result<std::string_view> Reader::read_string_body(bool* lone) {
  const std::size_t start = pos_;
  string_at_ = start - 1;
  const auto r = detail::decode_string(
      text_, start, scratch_, lone != nullptr ? detail::Halves::Keep : detail::Halves::Refuse);
  pos_ = r.at;
  if (r.fault != detail::Fault::None) return fail(detail::fault_text(r.fault));
  if (r.lone && lone != nullptr) *lone = true;
  if (!r.escaped) return text_.substr(start, pos_ - 1 - start);
  return std::string_view(scratch_);
}

Result<void> Reader::scan_number() {
  const auto r = detail::scan_number(text_, pos_);
  pos_ = r.at;
  if (r.fault != detail::Fault::None) return fail(detail::fault_text(r.fault));
  return {};
}

Result<Value> Reader::read_number() {
  const std::size_t start = pos_;
  auto scanned = scan_number();
  if (!scanned) return std::move(scanned).take_error();
  return detail::number_value(text_.substr(start, pos_ - start));
}

// Expects a number whose syntax has been scanned. Whole numbers up to 18446744073709551615 become
// UInt, and -1 down to -9223372036854775808 NegInt. Everything else is a Float, including larger
// whole numbers and "-0", which has to keep its sign.
Result<Value> detail::number_value(std::string_view num) {
  const bool negative = num[0] == '-';
  const std::string_view digits = negative ? num.substr(1) : num;
  if (digits.find_first_of(".eE") == std::string_view::npos) {
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    (void)end;
    if (ec == std::errc{}) {
      constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
      if (!negative) return Value::uint(magnitude);
      // 2^63 does not fit an int64_t, so it cannot be cast and then negated like the smaller
      // magnitudes.
      if (magnitude == kMinMagnitude)
        return Value::neg_int(std::numeric_limits<std::int64_t>::min());
      if (magnitude != 0 && magnitude < kMinMagnitude) {
        return Value::neg_int(-static_cast<std::int64_t>(magnitude));
      }
    }
  }
  double d = 0;
  const auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), d);
  (void)end;
  // from_chars leaves d unset here for both directions: "1e400" is an error, while "-1e-400"
  // becomes -0.0.
  if (ec == std::errc::result_out_of_range) {
    if (overflows(num)) return fail("number out of range");
    d = negative ? -0.0 : 0.0;
  } else if (ec != std::errc{}) {
    return fail("invalid number");
  }
  return Value::floating(d);
}

Result<void> Reader::read_literal(std::string_view word) {
  // Near the end of the text substr() gives a shorter piece, which compares unequal, so a cut-off
  // "tru" lands here.
  if (text_.substr(pos_, word.size()) != word) {
    // Reports the first byte that differs.
    std::size_t i = 0;
    while (pos_ + i < text_.size() && i < word.size() && text_[pos_ + i] == word[i]) ++i;
    pos_ += i;
    return fail(pos_ >= text_.size() ? "EOF while parsing a value" : "expected ident");
  }
  pos_ += word.size();
  return {};
}

Result<Value> Reader::read_scalar() {
  const char c = peek();
  switch (c) {
    case '\0':
      return fail("EOF while parsing a value");
    // The bracket is not consumed and the contents stay unread; both read_value() functions handle
    // containers before they call this.
    case '[':
      return Value(Array{});
    case '{':
      return Value(Object{});
    case '"': {
      ++pos_;
      auto s = read_string_body();
      if (!s) return std::move(s).take_error();
      return Value(std::string(*s));
    }
    case 't': {
      auto r = read_literal("true");
      if (!r) return std::move(r).take_error();
      return Value(true);
    }
    case 'f': {
      auto r = read_literal("false");
      if (!r) return std::move(r).take_error();
      return Value(false);
    }
    case 'n': {
      auto r = read_literal("null");
      if (!r) return std::move(r).take_error();
      return Value(nullptr);
    }
    default:
      if (c == '-' || is_digit(c)) return read_number();
      return fail("expected value");
  }
}

Result<void> Reader::read_members(Value& out, bool sort_keys) {
  Object& members = out.as_object();
  for (bool first = true;; first = false) {
    std::string_view key;
    auto more = next_key(first, key);
    if (!more) return std::move(more).take_error();
    if (!*more) break;
    // Copied before the value is read, since a string in the value may overwrite the buffer key
    // points into.
    std::string name(key);
    auto v = read_value(sort_keys);
    if (!v) return std::move(v).take_error();
    members.emplace_back(std::move(name), std::move(v).value());
  }
  if (sort_keys && members.size() > 1) {
    // Stability keeps equal keys in written order, so the last of a run is the latest. Without
    // sort_keys, order and duplicates stay as written.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.first < b.first; });
    // Of equal keys the later one stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
      // Skips moving a member onto itself. Since kept does not pass i, each member is compared
      // with its successor before anything overwrites it.
      if (kept != i) members[kept] = std::move(members[i]);
      ++kept;
    }
    members.resize(kept);
  }
  return {};
}

Result<void> Reader::read_elements(Value& out, bool sort_keys) {
  Array& elements = out.as_array();
  for (bool first = true;; first = false) {
    auto more = next_element(first);
    if (!more) return std::move(more).take_error();
    if (!*more) return {};
    auto v = read_value(sort_keys);
    if (!v) return std::move(v).take_error();
    elements.push_back(std::move(v).value());
  }
}

Result<Value> Reader::read_value(bool sort_keys) {
  const char c = peek();
  if (c == '{') {
    // peek() has left pos_ on the bracket, as open_level() requires. The matching drop in depth_
    // happens in next_key() or next_element().
    auto opened = open_level();
    if (!opened) return std::move(opened).take_error();
    Value out{Object{}};
    auto r = read_members(out, sort_keys);
    if (!r) return std::move(r).take_error();
    return out;
  }
  if (c == '[') {
    auto opened = open_level();
    if (!opened) return std::move(opened).take_error();
    Value out{Array{}};
    auto r = read_elements(out, sort_keys);
    if (!r) return std::move(r).take_error();
    return out;
  }
  return read_scalar();
}

// Containers still open are kept in a vector instead of on the call stack, so depth_ and the
// nesting limit play no part. The outer loop takes one value, and the inner loop closes what ends
// after it or moves on to the next.
Result<void> Reader::skip_value() {
  std::vector<char> open;
  bool lone = false;  // a half surrogate pair is well-formed enough to be passed over
  for (;;) {
    // One value; containers push their bracket and go on with their first member.
    char c = peek();
    bool opened = false;
    if (c == '{' || c == '[') {
      ++pos_;
      const char close = c == '{' ? '}' : ']';
      // An empty container is a finished value: it is not pushed, and control goes on to the inner
      // loop.
      if (peek() == close) {
        ++pos_;
      } else {
        open.push_back(c);
        opened = true;
        if (c == '{') {
          const char k = peek();
          if (k == '\0') return fail("EOF while parsing an object");
          if (k != '"') return fail("key must be a string");
          ++pos_;
          auto s = read_string_body(&lone);
          if (!s) return std::move(s).take_error();
          auto colon = expect_colon();
          if (!colon) return std::move(colon).take_error();
        } else if (peek() == '\0') {
          return fail("EOF while parsing a list");
        }
      }
    } else if (c == '"') {
      ++pos_;
      auto s = read_string_body(&lone);
      if (!s) return std::move(s).take_error();
    } else if (c == '-' || is_digit(c)) {
      // Only the syntax is checked, so 1e999 is passed over although read_number() would reject
      // it.
      auto r = scan_number();
      if (!r) return std::move(r).take_error();
    } else if (c == 't' || c == 'f' || c == 'n') {
      auto r = read_literal(c == 't' ? "true" : c == 'f' ? "false" : "null");
      if (!r) return std::move(r).take_error();
    } else {
      return fail(c == '\0' ? "EOF while parsing a value" : "expected value");
    }
    if (opened) continue;
    // After a value: close what ends here, or move to the next member or element.
    for (;;) {
      if (open.empty()) return {};
      const char top = open.back();
      c = peek();
      if (c == '\0')
        return fail(top == '{' ? "EOF while parsing an object" : "EOF while parsing a list");
      if ((top == '{' && c == '}') || (top == '[' && c == ']')) {
        ++pos_;
        // A closed container is itself a finished value of its parent, so the loop looks again: in
        // [[1]] both brackets are popped one after the other, then open is empty and the skip
        // ends.
        open.pop_back();
        continue;
      }
      if (c != ',') return fail(top == '{' ? "expected `,` or `}`" : "expected `,` or `]`");
      ++pos_;
      const char next = peek();
      if ((top == '{' && next == '}') || (top == '[' && next == ']')) return fail("trailing comma");
      if (top == '{') {
        if (next == '\0') return fail("EOF while parsing an object");
        if (next != '"') return fail("key must be a string");
        ++pos_;
        auto s = read_string_body(&lone);
        if (!s) return std::move(s).take_error();
        auto colon = expect_colon();
        if (!colon) return std::move(colon).take_error();
      }
      break;
    }
  }
}

Result<void> Reader::end_document() {
  // peek() gives '\0' for a NUL byte as well as for the end, so test the end itself.
  peek();
  // pos_ now stands on the first extra byte, which is the place where() reports.
  if (pos_ < text_.size()) return fail("trailing characters");
  return {};
}

}  // namespace quillon::json
