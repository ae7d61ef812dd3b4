#include "json/describe.h"

#include <charconv>
#include <cmath>

#include "json/write.h"

namespace quillon::json {

std::string float_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string out(buf, r.ptr);
  if (out.find_first_of(".e") != std::string::npos) return out;
  // A whole number written out in full: to_chars gives its exact digits where they are
  // no longer than the exponent form, but the shortest digits that read back as the
  // same double, filled up with zeros, say the same in as few significant digits
  // (18446744073709552000, not 18446744073709551616).
  char sci[32];
  const auto e = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  const std::string_view s(sci, static_cast<std::size_t>(e.ptr - sci));
  const std::size_t mark = s.find('e');
  std::string digits;
  for (const char c : s.substr(0, mark)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const bool negative = out[0] == '-';
  const std::size_t whole = out.size() - (negative ? 1 : 0);
  if (digits.size() < whole) {
    out = (negative ? "-" : "") + digits + std::string(whole - digits.size(), '0');
  }
  return out + ".0";
}

std::string describe(const Value& value) {
  switch (value.kind()) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return std::string("boolean `") + (value.as_bool() ? "true" : "false") + "`";
    case Kind::UInt:
      return "integer `" + std::to_string(value.as_uint()) + "`";
    case Kind::NegInt:
      return "integer `" + std::to_string(value.as_neg_int()) + "`";
    case Kind::Float:
      return "floating point `" + float_text(value.as_float()) + "`";
    case Kind::String: {
      std::string out = "string ";
      append_string(out, value.as_string());
      return out;
    }
    case Kind::Array:
      return "sequence";
    case Kind::Object:
      return "map";
  }
  return "null";
}

}  // namespace quillon::json
