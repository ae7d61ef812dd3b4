#pragma once
// How a value is named in error texts: "integer `5`", "floating point `5.0`",
// "string \"x\"", "sequence", "map", "null", "boolean `true`".

#include <string>

#include "json/value.h"

namespace quillon::json {

std::string describe(const Value& value);

}  // namespace quillon::json
