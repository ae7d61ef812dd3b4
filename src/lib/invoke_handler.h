#pragma once

#include "shell/app_handle.h"
#include "shell/invoke.h"

namespace quillon::lib {

// Answers a call of one of the sixteen commands (now, or later for start_macro) and
// returns true; returns false, leaving the call unanswered, for any other name.
bool invoke_handler(const shell::AppHandle& app, shell::Invoke& call);

}  // namespace quillon::lib
