#pragma once

#include "shell/app_handle.h"

namespace quillon::lib {

// The shell's setup step: hands every stored hotkey an id and starts the hotkey
// thread. Runs once, before any command.
void setup_hook(const shell::AppHandle& app);

}  // namespace quillon::lib
