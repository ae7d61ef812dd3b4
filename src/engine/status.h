#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/app_state.h"

namespace quillon::engine {

struct MacroStatus {
  bool running = false;
  bool paused = false;
  bool recording = false;
  std::optional<std::string> current_macro_id;
  std::optional<std::uint64_t> current_step;
  bool operator==(const MacroStatus&) const = default;
};

MacroStatus get_status_core(AppState& state);
// The compact JSON form.
std::string status_to_json(const MacroStatus& status);

}  // namespace quillon::engine
