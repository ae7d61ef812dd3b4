#include "engine/recording.h"
#include "lib/commands.h"
#include "model/json_write.h"

namespace quillon::lib {

Json start_recording(const StatePtr& state) {
  // Commands run one at a time, so no second start slips in after this check.
  if (state->flags->recording) return fail("Already recording");
  engine::start_recording_core(state);
  return std::string("null");
}

Json stop_recording(const StatePtr& state) {
  return model::step_list_to_json(engine::stop_recording_core(*state));
}

}  // namespace quillon::lib
