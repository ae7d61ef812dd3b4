#include <vector>

#include "base/unix_time.h"
#include "lib/commands.h"
#include "model/json_write.h"
#include "model/uuid.h"
#include "presets/builtin_presets.h"
#include "store/profile_store.h"

namespace quillon::lib {

namespace {

constexpr const char* kNull = "null";

void insert(const StatePtr& state, const model::MacroProfile& profile) {
  state->profiles.with([&](engine::ProfileMap& map) { map.insert_or_assign(profile.id, profile); });
}

}  // namespace

Json get_profiles(const StatePtr& state) {
  std::vector<model::MacroProfile> list = state->profiles.with([](engine::ProfileMap& map) {
    std::vector<model::MacroProfile> copy;
    copy.reserve(map.size());
    for (const auto& [id, profile] : map) copy.push_back(profile);
    return copy;
  });
  return model::profile_list_to_json(list);
}

Json new_profile(const StatePtr& state, const std::string& name) {
  model::MacroProfile p;
  p.id = model::new_uuid();
  p.created_at = unix_seconds_now();
  p.updated_at = unix_seconds_now();
  p.name = name;
  p.hotkey = std::nullopt;
  p.target_window = std::nullopt;
  p.background_mode = false;
  p.loop_count = 1;
  p.humanization = {true, 3, 20, true, 8};
  // The profile lives in memory even when its file can't be written; a later save may
  // still store it.
  (void)store::save_profile_file(p);
  insert(state, p);
  return model::profile_to_json(p);
}

Json save_profile(const StatePtr& state, model::MacroProfile profile) {
  if (auto saved = store::save_profile_file(profile); !saved) return std::move(saved).take_error();
  state->profiles.with(
      [&](engine::ProfileMap& map) { map.insert_or_assign(profile.id, std::move(profile)); });
  return std::string(kNull);
}

Json delete_profile(const StatePtr& state, const std::string& id) {
  if (auto deleted = store::delete_profile_file(id); !deleted) {
    return std::move(deleted).take_error();
  }
  state->profiles.with([&](engine::ProfileMap& map) { map.erase(id); });
  return std::string(kNull);
}

Json get_presets(const StatePtr&) {
  return model::profile_list_to_json(presets::builtin_presets());
}

Json import_preset(const StatePtr& state, std::uint64_t preset_index) {
  std::vector<model::MacroProfile> list = presets::builtin_presets();
  if (preset_index >= list.size()) return fail("Invalid preset index");
  model::MacroProfile p = std::move(list[preset_index]);
  p.id = model::new_uuid();
  if (auto saved = store::save_profile_file(p); !saved) return std::move(saved).take_error();
  insert(state, p);
  return model::profile_to_json(p);
}

}  // namespace quillon::lib
