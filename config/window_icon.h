#pragma once
// The window's default icon: the 16 x 16 size of the application icon, RGBA.

#include "shell/context.h"

namespace quillon::config {

shell::Icon default_window_icon();

}  // namespace quillon::config
