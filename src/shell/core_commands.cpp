#include "shell/core_commands.h"

#include "json/write.h"
#include "shell/ipc_router.h"
#include "shell/path_commands.h"

namespace quillon::shell {

namespace {

std::optional<Result<std::string>> app_command(const Context& context, std::string_view command) {
  if (command == "name") return json::string_text(context.config.product_name);
  if (command == "version") return json::string_text(context.config.version);
  if (command == "identifier") return json::string_text(context.config.identifier);
  if (command == "shell_version") return json::string_text(kShellVersion);
  return std::nullopt;
}

}  // namespace

std::optional<Result<std::string>> core_command(const Context& context, std::string_view facility,
                                                std::string_view command, const json::Value& args) {
  if (facility == "app") return app_command(context, command);
  if (facility == "path") return path_command(command, args);
  return std::nullopt;
}

}  // namespace quillon::shell
