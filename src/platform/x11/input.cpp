#include "platform/x11/components.h"

namespace quillon::platform::x11 {

// Placeholder until XTest input lands.
Result<std::unique_ptr<Input>> make_input() { return fail("input is not available yet"); }

}  // namespace quillon::platform::x11
