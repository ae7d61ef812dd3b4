#pragma once
// The path facility's pure functions: they look only at the text of the paths.

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "json/value.h"

namespace quillon::shell {

// The command's JSON answer or error; nullopt for a command that is not one of them.
std::optional<Result<std::string>> path_command(std::string_view command, const json::Value& args);

}  // namespace quillon::shell
