#pragma once
// The granted window-facility commands that only read the window's state.

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "json/value.h"
#include "shell/gtk/app_window.h"

namespace quillon::shell::gtk {

// The answer in JSON, or nullopt for a command that has no meaning here.
std::optional<Result<std::string>> native_query(const AppWindow* win, std::string_view facility,
                                                std::string_view command, const json::Value& args);

}  // namespace quillon::shell::gtk
