#pragma once
// Who holds the run state (running, current_macro_id, stop_sender). Each start that
// wins gets a new generation; a finishing run touches the state only while its
// generation is still the newest, so a run started after it keeps what it set.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/app_state.h"
#include "engine/stop_signal.h"

namespace quillon::engine {

// Sets running from false to true, clears paused and stores sender (dropping an
// earlier one), then records id as the current profile. nullopt, with nothing
// changed, when running was already set. Clearing paused here is what lets a run
// that is superseded while held leave the flag alone: it is no longer its flag.
std::optional<std::uint64_t> claim_run(AppState& state, StopSender sender, const std::string& id);

// The end of a run: when no newer run has started, clears running and drops the
// stored sender, and returns true; otherwise leaves both alone and returns false.
bool release_run(AppState& state, std::uint64_t generation);
// Empties current_macro_id when no newer run has started.
void clear_current_macro(AppState& state, std::uint64_t generation);

// Sets or clears paused for the run of this generation, and returns true; once a
// newer run has started, leaves the flag to it and returns false.
bool set_paused(AppState& state, std::uint64_t generation, bool paused);

// stop_macro's body: clears running, then takes the stored sender out and fires it,
// both under the sender's lock so that no start can claim the run in between.
void stop_run(AppState& state);

}  // namespace quillon::engine
