#pragma once
// The parser for page calls: each key of an object once (the later value wins),
// members in ascending byte order of their keys, numbers in their three classes, and
// a nesting limit in place of unbounded recursion. Syntax errors are texts ending in
// " at line L column C".

#include <string_view>

#include "base/result.h"
#include "json/value.h"

namespace quillon::json {

Result<Value> parse(std::string_view text);

}  // namespace quillon::json
