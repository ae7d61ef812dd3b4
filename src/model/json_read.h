#pragma once
// Readers of the model: the text path (a profile file's text) and the value path (a
// value the shell parsed from a page call). Each returns the whole record or one
// error text.

#include <string_view>

#include "base/result.h"
#include "json/value.h"
#include "model/types.h"

namespace quillon::model {

Result<MacroProfile> parse_profile_json(std::string_view text);
Result<MacroProfile> profile_from_value(const json::Value& value);

}  // namespace quillon::model
