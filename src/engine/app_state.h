#pragma once
// The one shared state of the native side, reached through a shared handle.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/guarded.h"
#include "engine/hotkey_command.h"
#include "engine/stop_signal.h"
#include "model/types.h"

namespace quillon::engine {

struct SharedFlags {
  std::atomic<std::uint64_t> current_step{0};
  std::atomic<bool> running{false};
  std::atomic<bool> paused{false};
  std::atomic<bool> recording{false};
};

using ProfileMap = std::unordered_map<std::string, model::MacroProfile>;

struct AppState {
  // Loads every stored profile into the map.
  static std::shared_ptr<AppState> create();
  // A state with the given profiles and nothing loaded from disk.
  static std::shared_ptr<AppState> with_profiles(ProfileMap profiles);

  std::shared_ptr<SharedFlags> flags = std::make_shared<SharedFlags>();
  Guarded<ProfileMap> profiles;
  Guarded<std::optional<std::string>> current_macro_id;
  Guarded<std::optional<StopSender>> stop_sender;
  Guarded<std::vector<model::MacroStep>> recorded_steps;
  Guarded<std::optional<StopSender>> recording_stop_sender;
  Guarded<std::optional<HotkeySender>> hotkey_sender;
  Guarded<std::unordered_map<std::string, std::uint32_t>> hotkey_ids;
  std::atomic<std::uint32_t> next_hotkey_id{1};
  // Advanced by each start of a run, only while stop_sender's lock is held, so that a
  // finishing run can tell whether a newer one has started (engine/run_claim.h).
  std::atomic<std::uint64_t> run_generation{0};
};

}  // namespace quillon::engine
