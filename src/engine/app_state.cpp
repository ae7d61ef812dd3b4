/*
 * Builds the shared state from the stored profiles or from a given map, which is moved in under
 * the map's lock.
 */
#include "engine/app_state.h"

#include "store/profile_store.h"

namespace quillon::engine {

std::shared_ptr<AppState> AppState::create() {
  return with_profiles(store::load_profiles());
}

std::shared_ptr<AppState> AppState::with_profiles(ProfileMap profiles) {
  auto state = std::make_shared<AppState>();
  state->profiles.with([&](ProfileMap& map) { map = std::move(profiles); });
  return state;
}

}  // namespace quillon::engine
