/*
 * Builds the authority from one table of facilities and their commands. The table is read twice:
 * manifest turns its names into allow- and deny- identifiers for the catalogue, and
 * resolve_authority turns each name into a grant for the window "main". A command added to the
 * table therefore reaches both, while a new facility must also be named where the catalogue is
 * filled.
 */
#include "config/permissions.h"

#include <array>
#include <string_view>

namespace quillon::config {

namespace {

struct Facility {
  std::string_view name;
  std::vector<std::string_view> granted;
};

// The commands each default set grants.
const std::array<Facility, 10>& granted_by_facility() {
  // Built on the first call and kept until the program ends, so the pointers that facility() hands
  // out stay valid. The array size has to grow with the entries.
  static const std::array<Facility, 10> kGranted{{
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
        "shell_version", "supports_multiple_windows", "version"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"opener", {"open_url", "reveal_item_in_dir"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
        "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
        "set_title", "set_tooltip", "set_visible"}},
      {"webview",
       {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
        "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
        "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
        "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
        "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
        "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
        "scale_factor",       "scene_identifier",   "theme",           "title"}},
  }};
  return kGranted;
}

std::string dashed(std::string_view command) {
  std::string s(command);
  for (char& c : s) {
    if (c == '_') c = '-';
  }
  return s;
}

const Facility* facility(std::string_view name) {
  for (const auto& f : granted_by_facility()) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// facility_name must be a name in the table, without the "core:" prefix that key may carry. For
// "resources", whose one command is close, default_set becomes allow-close and permissions becomes
// allow-close, deny-close.
shell::PermissionManifest manifest(std::string key, std::string_view facility_name) {
  shell::PermissionManifest m;
  m.key = std::move(key);
  for (auto command : facility(facility_name)->granted) {
    m.default_set.push_back("allow-" + dashed(command));
    m.permissions.push_back("allow-" + dashed(command));
    m.permissions.push_back("deny-" + dashed(command));
  }
  return m;
}

}  // namespace

Result<shell::RuntimeAuthority> resolve_authority() {
  shell::RuntimeAuthority authority;

  shell::PermissionManifest core;
  core.key = "core";
  // The core set refers to the other default sets by name, such as core:path:default, instead of
  // repeating their permissions; the next loop adds a manifest for each of these names.
  for (auto f :
       {"path", "event", "window", "webview", "app", "image", "resources", "menu", "tray"}) {
    core.default_set.push_back(std::string("core:") + f + ":default");
  }
  authority.catalogue.push_back(std::move(core));
  for (auto f :
       {"app", "event", "image", "menu", "path", "resources", "tray", "webview", "window"}) {
    authority.catalogue.push_back(manifest(std::string("core:") + f, f));
  }
  auto opener = manifest("opener", "opener");
  // No command in the table yields this permission, so it is added by hand to both lists, with no
  // deny- counterpart.
  opener.default_set.push_back("allow-default-urls");
  opener.permissions.push_back("allow-default-urls");
  authority.catalogue.push_back(std::move(opener));

  for (const auto& f : granted_by_facility()) {
    for (auto command : f.granted) {
      // The label is parsed once per grant, as the grants are resolved one by one.
      auto main = shell::Pattern::parse("main");
      if (!main) return std::move(main).take_error();
      shell::ResolvedCommand grant;
      grant.context = shell::ExecutionContext::Local;
      grant.windows.push_back(std::move(main).value());
      // image, menu and tray each have a command "new", so the key is made from the facility as
      // well. It takes the table's plain names: no "core:" prefix, and underscores instead of
      // dashes.
      authority.allowed_commands[shell::command_key(f.name, command)].push_back(std::move(grant));
    }
  }

  // The URL patterns are kept once for the whole opener facility, apart from the grants of its
  // single commands.
  shell::GlobalScope urls;
  for (auto url : {"mailto:*", "tel:*", "http://*", "https://*"}) urls.allow.push_back({url});
  authority.global_scopes["opener"] = std::move(urls);
  authority.app_commands_checked = false;
  return authority;
}

}  // namespace quillon::config
