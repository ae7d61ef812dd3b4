#pragma once
// The written forms of the model: compact for command results, pretty for files.
// Writing cannot fail.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/types.h"

namespace quillon::model {

std::string profile_to_json(const MacroProfile& profile);
std::string profile_list_to_json(const std::vector<MacroProfile>& profiles);
std::string step_list_to_json(const std::vector<MacroStep>& steps);
std::string profile_to_pretty_json(const MacroProfile& profile);
// The same text handed over in pieces as it is written, each about `piece` bytes (a
// step larger than that makes one piece of its own): a file can take the first pieces
// while the rest is still being written.
void write_pretty_json(const MacroProfile& profile, std::size_t piece,
                       const std::function<void(std::string_view)>& take);

MacroStep new_step(ActionType action);
MacroStep new_step_with_comment(ActionType action, std::string comment);

}  // namespace quillon::model
