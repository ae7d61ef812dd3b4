#pragma once
// The x11 backend's parts, one source file each. Each keeps the connection owner
// alive for as long as it or anything it made is in use.

#include <memory>

#include "platform/backend.h"
#include "platform/x11/connection_owner.h"

namespace quillon::platform::x11 {

std::unique_ptr<Desktop> make_desktop(std::shared_ptr<ConnectionOwner> owner);
std::unique_ptr<Screens> make_screens(std::shared_ptr<ConnectionOwner> owner);
Result<std::unique_ptr<Input>> make_input(const std::shared_ptr<ConnectionOwner>& owner);
std::unique_ptr<HookListener> make_hook_listener(std::shared_ptr<ConnectionOwner> owner);
std::unique_ptr<HotkeyQueue> make_hotkey_queue(std::shared_ptr<ConnectionOwner> owner);

}  // namespace quillon::platform::x11
