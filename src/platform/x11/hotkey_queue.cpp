#include "platform/x11/components.h"

namespace quillon::platform::x11 {

// Placeholder until key grabs land.
std::unique_ptr<HotkeyQueue> make_hotkey_queue() { return nullptr; }

}  // namespace quillon::platform::x11
