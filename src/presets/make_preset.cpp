/*
 * Fills in a complete profile from a preset's own parts, adding a new id, the current time and the
 * settings that presets share.
 */
#include "base/unix_time.h"
#include "model/uuid.h"
#include "presets/builtin_presets.h"

namespace quillon::presets {

model::MacroProfile make_preset(std::string own_name, const std::string& game,
                                std::vector<model::MacroStep> steps,
                                model::HumanizationSettings humanization) {
  model::MacroProfile p;
  p.id = model::new_uuid();
  // "Auto Clicker" for Roblox becomes "[Roblox] Auto Clicker".
  p.name = "[" + game + "] " + std::move(own_name);
  p.hotkey = std::nullopt;
  p.target_window = game;
  p.background_mode = false;
  p.steps = std::move(steps);
  // Zero means no limit: the profile repeats until it is stopped.
  p.loop_count = 0;
  p.created_at = unix_seconds_now();
  p.updated_at = unix_seconds_now();
  p.humanization = humanization;
  return p;
}

}  // namespace quillon::presets
