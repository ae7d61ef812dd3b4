#pragma once
// Windows messages posted to a window, as X events sent to it.

#include <X11/Xlib.h>

#include <cstdint>

#include "platform/x11/connection_owner.h"

namespace quillon::platform::x11 {

bool post_message(Connection& connection, Window window, std::uint32_t msg, std::uint64_t wparam,
                  std::int64_t lparam);

}  // namespace quillon::platform::x11
