#pragma once

namespace quillon::lib {

// Builds the state and the shell and runs the window's loop; returns the exit code.
int run();

}  // namespace quillon::lib
