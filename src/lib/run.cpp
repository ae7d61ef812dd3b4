#include "lib/run.h"

namespace quillon::lib {

// Placeholder until the shell's window lands.
int run() { return 0; }

}  // namespace quillon::lib
