#pragma once
// The x11 backend's parts, one source file each.

#include <memory>

#include "platform/backend.h"

namespace quillon::platform::x11 {

std::unique_ptr<Desktop> make_desktop();
std::unique_ptr<Screens> make_screens();
Result<std::unique_ptr<Input>> make_input();
std::unique_ptr<HookListener> make_hook_listener();
std::unique_ptr<HotkeyQueue> make_hotkey_queue();

}  // namespace quillon::platform::x11
