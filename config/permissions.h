#pragma once
// The permissions of the window "main": the shell's core default sets and the
// opener's default set, resolved into the granted command map.

#include "base/result.h"
#include "shell/authority.h"

namespace quillon::config {

Result<shell::RuntimeAuthority> resolve_authority();

}  // namespace quillon::config
