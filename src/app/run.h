#pragma once

namespace quillon::app {

struct RunOptions {
  // Lets WebDriver drive the window; only the end-to-end test host sets it.
  bool allow_automation = false;
};

// Builds the state and the shell and runs the window's loop. When the window is
// closed the process ends with code 0; fatal stops end it with code 101.
[[noreturn]] void run(const RunOptions& options = {});

}  // namespace quillon::app
