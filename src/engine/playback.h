#pragma once
// The playback task: plays one profile for its passes and tells the page by events.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <memory>

#include "engine/app_state.h"
#include "engine/emitter.h"
#include "engine/stop_signal.h"
#include "model/types.h"

namespace quillon::engine {

// What start_macro hands to the task it spawns.
struct PlaybackRun {
  model::MacroProfile profile;
  std::shared_ptr<SharedFlags> flags;
  StopReceiver stop;
  std::shared_ptr<Emitter> emitter;
  std::shared_ptr<AppState> state;
  std::uint64_t generation = 0;  // from claim_run
};

// Plays the profile: loop_count passes (0: until stopped), the target looked up at the
// start of each pass, the focus gate, the loops, every enabled step through the
// posted or the synthetic executor. Returns at a stop check that sees a stop, after
// a failed step (told by macro_error), or after the last pass. Emits everything but
// macro_stopped, which is the end of the run's business. paused is written only
// while no newer run has started.
asio::awaitable<void> run_macro(const PlaybackRun& run);

// run_macro, then the end of the run: while no newer run has started, running is
// cleared, macro_stopped emitted and current_macro_id and stop_sender emptied. A run
// that a newer one superseded ends silently: the page takes macro_stopped as the end
// of whatever runs.
asio::awaitable<void> playback_task(PlaybackRun run);

}  // namespace quillon::engine
