#include "shell/core_commands.h"

#include "json/write.h"
#include "shell/ipc_router.h"
#include "shell/path_commands.h"

namespace quillon::shell {

namespace {

std::string json_string(std::string_view s) {
  std::string out;
  json::append_string(out, s);
  return out;
}

std::optional<Result<std::string>> app_command(const Context& context, std::string_view command) {
  if (command == "name") return json_string(context.config.product_name);
  if (command == "version") return json_string(context.config.version);
  if (command == "identifier") return json_string(context.config.identifier);
  if (command == "shell_version") return json_string(kShellVersion);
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
