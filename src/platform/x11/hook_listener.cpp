#include "platform/x11/components.h"

namespace quillon::platform::x11 {

// Placeholder until the XRecord listener lands.
std::unique_ptr<HookListener> make_hook_listener() { return nullptr; }

}  // namespace quillon::platform::x11
