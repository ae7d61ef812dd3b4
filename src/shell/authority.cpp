#include "shell/authority.h"

namespace quillon::shell {

namespace {

bool grant_matches(const ResolvedCommand& grant, const Caller& caller) {
  if (grant.context != caller.context) return false;
  for (const auto& w : grant.windows) {
    if (w.matches(caller.window_label)) return true;
  }
  return false;
}

// Handlers split or cut an address at these, so the part a pattern checked need not
// be the part that is opened ("http://x\nfile:///etc/passwd").
bool has_control_or_blank(std::string_view url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c == 0x7f) return true;
    // U+0080 to U+009F in UTF-8.
    if (c == 0xc2 && i + 1 < url.size()) {
      auto next = static_cast<unsigned char>(url[i + 1]);
      if (next >= 0x80 && next <= 0x9f) return true;
    }
  }
  return false;
}

bool any_matches(const std::vector<ScopeEntry>& entries, std::string_view url) {
  for (const auto& e : entries) {
    auto p = Pattern::parse(e.url);
    if (p && p->matches(url)) return true;
  }
  return false;
}

}  // namespace

std::string command_key(std::string_view facility, std::string_view command) {
  std::string key = "plugin:";
  key += facility;
  key += '|';
  key += command;
  return key;
}

Result<const ResolvedCommand*> RuntimeAuthority::check(std::string_view key,
                                                       const Caller& caller) const {
  std::string k(key);
  if (auto denied = denied_commands.find(k); denied != denied_commands.end()) {
    for (const auto& grant : denied->second) {
      if (grant_matches(grant, caller)) return fail(k + " explicitly denied");
    }
  }
  auto allowed = allowed_commands.find(k);
  if (allowed == allowed_commands.end()) return fail(k + " not allowed. Command not found");
  for (const auto& grant : allowed->second) {
    if (grant_matches(grant, caller)) return &grant;
  }
  if (caller.context == ExecutionContext::Remote) {
    return fail(k + " not allowed from a page outside the program");
  }
  std::string windows;
  for (const auto& grant : allowed->second) {
    for (const auto& w : grant.windows) {
      if (!windows.empty()) windows += ", ";
      windows += w.text();
    }
  }
  return fail(k + " not allowed on window \"" + std::string(caller.window_label) +
              "\", allowed windows: " + windows);
}

bool RuntimeAuthority::url_allowed(std::string_view plugin, std::string_view url) const {
  auto scope = global_scopes.find(std::string(plugin));
  if (scope == global_scopes.end()) return false;
  if (has_control_or_blank(url)) return false;
  if (any_matches(scope->second.deny, url)) return false;
  return any_matches(scope->second.allow, url);
}

}  // namespace quillon::shell
