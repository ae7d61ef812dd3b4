#include "engine/app_state.h"

namespace quillon::engine {

std::shared_ptr<AppState> AppState::create() {
  // The store fills the map once it lands.
  return with_profiles({});
}

std::shared_ptr<AppState> AppState::with_profiles(ProfileMap profiles) {
  auto state = std::make_shared<AppState>();
  state->profiles.with([&](ProfileMap& map) { map = std::move(profiles); });
  return state;
}

}  // namespace quillon::engine
