#include "engine/hotkey_parse.h"
#include "lib/commands.h"
#include "store/profile_store.h"

namespace quillon::lib {

namespace {

using HotkeyIds = std::unordered_map<std::string, std::uint32_t>;

void send(engine::AppState& state, engine::HotkeyCommand command) {
  state.hotkey_sender.with([&](std::optional<engine::HotkeySender>& sender) {
    if (sender) sender->send(std::move(command));
  });
}

}  // namespace

// Each step keeps what it did when a later one fails: the old binding is released
// first, and the new one stays registered even when the profile is missing or its
// file can't be written.
Json set_hotkey(const StatePtr& state, const std::string& profile_id,
                std::optional<std::string> hotkey) {
  const auto old_id = state->hotkey_ids.with([&](HotkeyIds& ids) -> std::optional<std::uint32_t> {
    const auto it = ids.find(profile_id);
    if (it == ids.end()) return std::nullopt;
    const std::uint32_t id = it->second;
    ids.erase(it);
    return id;
  });
  if (old_id) send(*state, {engine::HotkeyCommand::Unregister{*old_id}});

  if (hotkey) {
    const auto parsed = engine::parse_hotkey(*hotkey);
    if (!parsed) return fail("Invalid hotkey: " + *hotkey);
    const std::uint32_t new_id = state->next_hotkey_id.fetch_add(1);
    send(*state,
         {engine::HotkeyCommand::Register{profile_id, new_id, parsed->modifiers, parsed->vk}});
    state->hotkey_ids.with([&](HotkeyIds& ids) { ids[profile_id] = new_id; });
  }

  auto profile = state->profiles.with(
      [&](const engine::ProfileMap& profiles) -> std::optional<model::MacroProfile> {
        const auto it = profiles.find(profile_id);
        if (it == profiles.end()) return std::nullopt;
        return it->second;
      });
  if (!profile) return fail("Profile not found");
  profile->hotkey = std::move(hotkey);

  if (auto saved = store::save_profile_file(*profile); !saved) return std::move(saved).take_error();
  state->profiles.with(
      [&](engine::ProfileMap& profiles) { profiles[profile_id] = std::move(*profile); });
  return std::string("null");
}

}  // namespace quillon::lib
