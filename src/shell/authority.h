#pragma once
// The permission authority: which of the shell's own commands the page may call,
// from which window, and the address scopes of plug-ins. The program's own commands
// are never checked here.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "shell/pattern.h"

namespace quillon::shell {

enum class ExecutionContext { Local, Remote };

// One facility's entry of the catalogue: its "default" set and its permissions.
struct PermissionManifest {
  std::string key;
  std::vector<std::string> default_set;
  std::vector<std::string> permissions;
};

struct ResolvedCommand {
  ExecutionContext context = ExecutionContext::Local;
  std::vector<Pattern> windows;
  std::vector<Pattern> webviews;
};

struct ScopeEntry {
  std::string url;
};

struct GlobalScope {
  std::vector<ScopeEntry> allow;
  std::vector<ScopeEntry> deny;
};

// Who is calling: the window's label and whether its page is the program's own.
struct Caller {
  std::string_view window_label;
  ExecutionContext context = ExecutionContext::Local;
};

struct RuntimeAuthority {
  std::vector<PermissionManifest> catalogue;
  // By command key ("plugin:event|listen"), in byte order.
  std::map<std::string, std::vector<ResolvedCommand>> allowed_commands;
  std::map<std::string, std::vector<ResolvedCommand>> denied_commands;
  std::map<std::string, GlobalScope> global_scopes;  // by plug-in name
  bool app_commands_checked = false;

  // The grant that lets caller run the command under key, or the refusal text.
  Result<const ResolvedCommand*> check(std::string_view key, const Caller& caller) const;
  // Whether the plug-in's global scope allows the address.
  bool url_allowed(std::string_view plugin, std::string_view url) const;
};

// "plugin:" + facility + "|" + command.
std::string command_key(std::string_view facility, std::string_view command);

}  // namespace quillon::shell
