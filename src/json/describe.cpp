#include "json/describe.h"

#include "json/write.h"

namespace quillon::json {

std::string describe(const Value& value) {
  switch (value.kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return std::string("boolean `") + (value.as_bool() ? "true" : "false") + "`";
    case Kind::UInt:
    case Kind::NegInt: return "integer `" + to_compact(value) + "`";
    case Kind::Float: return "floating point `" + to_compact(value) + "`";
    case Kind::String: {
      std::string out = "string ";
      append_string(out, value.as_string());
      return out;
    }
    case Kind::Array: return "sequence";
    case Kind::Object: return "map";
  }
  return "null";
}

}  // namespace quillon::json
