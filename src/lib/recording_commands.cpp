#include "lib/commands.h"

namespace quillon::lib {

Json start_recording(const StatePtr&) { return not_available("start_recording"); }
Json stop_recording(const StatePtr&) { return not_available("stop_recording"); }

}  // namespace quillon::lib
