#include "engine/status.h"
#include "lib/commands.h"

namespace quillon::lib {

Json get_status(const StatePtr& state) {
  return engine::status_to_json(engine::get_status_core(*state));
}

}  // namespace quillon::lib
