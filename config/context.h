#pragma once
// The application context of Quillon: identity, the window "main", security, build
// and bundle settings, package information, the embedded page and the permissions.

#include "base/result.h"
#include "shell/context.h"

namespace quillon::config {

// The page files built into the program, with the script's hash.
shell::Assets embedded_assets();

// Builds the whole context; a failure is a programming error (every parsed text is
// a constant).
Result<shell::Context> generate_context(shell::Assets assets);

// The body of the context thread.
Result<shell::Context> context_thread_closure(shell::Assets assets);

}  // namespace quillon::config
