#pragma once
// A context with a small grant table and a builder whose command handler records
// what reached it; calls answered synchronously.

#include <optional>
#include <string>
#include <vector>

#include "shell/builder.h"
#include "shell/ipc_router.h"

namespace quillon::test {

struct Answer {
  bool answered = false;
  bool ok = false;
  std::string text;
};

inline shell::ResolvedCommand main_only() {
  shell::ResolvedCommand grant;
  grant.windows.push_back(shell::Pattern::parse("main").value());
  return grant;
}

inline shell::Context small_context() {
  shell::Context ctx;
  ctx.config.product_name = "Quillon";
  ctx.config.version = "0.1.0";
  ctx.config.identifier = "com.example.quillon";
  for (const char* key :
       {"plugin:event|listen", "plugin:event|unlisten", "plugin:event|emit", "plugin:app|name",
        "plugin:app|version", "plugin:app|identifier", "plugin:app|shell_version",
        "plugin:window|title", "plugin:tray|new", "plugin:opener|open_url"}) {
    ctx.authority.allowed_commands[key].push_back(main_only());
  }
  return ctx;
}

inline shell::Invoke make_call(std::string cmd, json::Value args, Answer& answer) {
  return shell::Invoke{std::move(cmd), std::move(args),
                       shell::Reply([&answer](bool ok, std::string text) {
                         answer = Answer{true, ok, std::move(text)};
                       })};
}

}  // namespace quillon::test
