#pragma once

namespace quillon::lib {

struct RunOptions {
  // Lets WebDriver drive the window; only the end-to-end test host sets it.
  bool allow_automation = false;
};

// Builds the state and the shell and runs the window's loop; returns the exit code
// (0 when the window was closed). Fatal stops end the process with code 101.
int run(const RunOptions& options = {});

}  // namespace quillon::lib
