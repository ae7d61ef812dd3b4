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
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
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
