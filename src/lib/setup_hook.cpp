#include "lib/setup_hook.h"

#include <memory>
#include <vector>

#include "engine/app_state.h"
#include "engine/hotkey_thread.h"
#include "lib/app_emitter.h"

namespace quillon::lib {

void setup_hook(const shell::AppHandle& app) {
  auto state = app.state<engine::AppState>();
  std::vector<engine::HotkeyBinding> bindings;
  // The one nesting of locks: the hotkey ids are taken while the profiles are held.
  state->profiles.with([&](const engine::ProfileMap& profiles) {
    for (const auto& [id, profile] : profiles) {
      if (!profile.hotkey) continue;
      // Whether the text names a combination is the hotkey thread's business.
      const std::uint32_t hotkey_id = state->next_hotkey_id.fetch_add(1);
      bindings.push_back({id, *profile.hotkey, hotkey_id});
      state->hotkey_ids.with(
          [&id = id, hotkey_id](std::unordered_map<std::string, std::uint32_t>& ids) {
            ids[id] = hotkey_id;
          });
    }
  });
  auto sender = engine::spawn_hotkey_thread(std::move(bindings), std::make_shared<AppEmitter>(app));
  state->hotkey_sender.with(
      [&](std::optional<engine::HotkeySender>& slot) { slot = std::move(sender); });
}

}  // namespace quillon::lib
