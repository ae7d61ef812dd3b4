#pragma once

#include <memory>

#include "platform/backend.h"

namespace quillon::platform::x11 {

// The real backend on the X server named by DISPLAY. It owns every X connection of
// the process through one ConnectionOwner, shared with the handles it makes.
std::unique_ptr<Backend> make_backend();

}  // namespace quillon::platform::x11
