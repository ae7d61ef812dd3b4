#pragma once
// How a value is named in error texts: "integer `5`", "floating point `5.0`",
// "string \"x\"", "sequence", "map", "null", "boolean `true`".

#include <string>

#include "json/value.h"

namespace quillon::json {

std::string describe(const Value& value);

// The shortest decimal that reads back as the same double, with ".0" added when it has
// neither a point nor an exponent ("5.0", "-0.0", "2.5", "1e+300",
// "18446744073709552000.0").
std::string float_text(double value);

}  // namespace quillon::json
