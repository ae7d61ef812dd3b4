#pragma once
// The nine ready-made profiles for Roblox and Minecraft, built afresh on every call
// with new ids and the current time; nothing about them is stored.

#include <string>
#include <vector>

#include "model/types.h"

namespace quillon::presets {

// The presets in their fixed order; the index is the one import_preset takes.
std::vector<model::MacroProfile> builtin_presets();

// One preset: named "[<game>] <own name>", aimed at the game's window, running until
// stopped, with a fresh id and the current time.
model::MacroProfile make_preset(std::string own_name, const std::string& game,
                                std::vector<model::MacroStep> steps,
                                model::HumanizationSettings humanization);

}  // namespace quillon::presets
