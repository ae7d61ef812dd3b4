#include "json/parse.h"

namespace quillon::json {

// Placeholder until the call parser lands.
Result<Value> parse(std::string_view) { return fail("the JSON parser is not available yet"); }

}  // namespace quillon::json
