#include "platform/x11/post_message.h"

namespace quillon::platform::x11 {

// Placeholder until the message translation lands.
bool post_message(Display*, Window, std::uint32_t, std::uint64_t, std::int64_t) { return false; }

}  // namespace quillon::platform::x11
