#pragma once
// The written forms of the model: compact for command results, pretty for files.
// Writing cannot fail.

#include <string>
#include <vector>

#include "model/types.h"

namespace quillon::model {

std::string profile_to_json(const MacroProfile& profile);
std::string profile_list_to_json(const std::vector<MacroProfile>& profiles);
std::string step_list_to_json(const std::vector<MacroStep>& steps);
std::string profile_to_pretty_json(const MacroProfile& profile);

MacroStep new_step(ActionType action);
MacroStep new_step_with_comment(ActionType action, std::string comment);

}  // namespace quillon::model
