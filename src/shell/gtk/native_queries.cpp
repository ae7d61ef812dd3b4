#include "shell/gtk/native_queries.h"

namespace quillon::shell::gtk {

std::optional<Result<std::string>> native_query(const AppWindow*, std::string_view,
                                                std::string_view, const json::Value&) {
  return std::nullopt;
}

}  // namespace quillon::shell::gtk
