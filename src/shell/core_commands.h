#pragma once
// The granted core commands that need no window system: the app facility's identity
// queries and the path facility's pure functions.

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "json/value.h"
#include "shell/context.h"

namespace quillon::shell {

// The command's JSON answer or error; nullopt for a command answered elsewhere.
std::optional<Result<std::string>> core_command(const Context& context, std::string_view facility,
                                                std::string_view command, const json::Value& args);

}  // namespace quillon::shell
