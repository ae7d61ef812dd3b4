#include "model/json_read.h"

namespace quillon::model {

// Placeholders until the readers land.
Result<MacroProfile> parse_profile_json(std::string_view) {
  return fail("profile reading is not available yet");
}
Result<MacroProfile> profile_from_value(const json::Value&) {
  return fail("profile reading is not available yet");
}

}  // namespace quillon::model
