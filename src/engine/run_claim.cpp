#include "engine/run_claim.h"

namespace quillon::engine {

std::optional<std::uint64_t> claim_run(AppState& state, StopSender sender, const std::string& id) {
  // The compare-and-set and the new generation happen under the slot's lock, the
  // same lock a finishing run decides under; otherwise it could clear running just
  // after this start set it.
  const auto generation =
      state.stop_sender.with([&](std::optional<StopSender>& slot) -> std::optional<std::uint64_t> {
        bool expected = false;
        if (!state.flags->running.compare_exchange_strong(expected, true)) return std::nullopt;
        const std::uint64_t g = state.run_generation.fetch_add(1) + 1;
        state.flags->paused.store(false);
        slot = std::move(sender);
        return g;
      });
  if (!generation) return std::nullopt;
  state.current_macro_id.with([&](std::optional<std::string>& current) {
    if (state.run_generation.load() == *generation) current = id;
  });
  return generation;
}

bool release_run(AppState& state, std::uint64_t generation) {
  return state.stop_sender.with([&](std::optional<StopSender>& slot) {
    if (state.run_generation.load() != generation) return false;
    state.flags->running.store(false);
    slot.reset();
    return true;
  });
}

bool set_paused(AppState& state, std::uint64_t generation, bool paused) {
  // Under the lock a start claims under, so that a held run that a start supersedes
  // can't write the flag after the new run has set it.
  return state.stop_sender.with([&](std::optional<StopSender>&) {
    if (state.run_generation.load() != generation) return false;
    state.flags->paused.store(paused);
    return true;
  });
}

void clear_current_macro(AppState& state, std::uint64_t generation) {
  state.current_macro_id.with([&](std::optional<std::string>& current) {
    if (state.run_generation.load() == generation) current.reset();
  });
}

void stop_run(AppState& state) {
  // Clearing running under the slot's lock keeps a start from claiming the run in
  // between: it would drop the old sender unfired, and this stop would fire the new one.
  state.stop_sender.with([&](std::optional<StopSender>& slot) {
    state.flags->running.store(false);
    if (!slot) return;
    StopSender sender = std::move(*slot);
    slot.reset();
    // The run may have ended already; nobody to tell then.
    (void)sender.fire();
  });
}

}  // namespace quillon::engine
