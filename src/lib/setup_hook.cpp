#include "lib/setup_hook.h"

namespace quillon::lib {

// Placeholder until the hotkey thread lands.
void setup_hook(const shell::AppHandle&) {}

}  // namespace quillon::lib
