#pragma once
// The application context: everything the shell knows about the program before a
// window exists. Built once at start-up, owned by the shell afterwards.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/assets.h"
#include "shell/authority.h"
#include "shell/semver.h"

namespace quillon::shell {

struct WindowConfig {
  std::string label;
  std::string url;  // a page of the embedded files
  std::string title;
  double width = 800.0;
  double height = 600.0;
  std::optional<double> x, y;
  bool center = false;
  std::optional<double> min_width, min_height, max_width, max_height;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool visible = true;
  bool focus = true;
  bool focusable = true;
  bool fullscreen = false;
  bool maximized = false;
  bool transparent = false;
  bool shadow = true;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool skip_taskbar = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  std::optional<std::string> theme;  // none: follow the system
  bool create = true;
  bool drag_drop_enabled = true;
  bool zoom_hotkeys_enabled = false;
  bool devtools = false;
};

struct SecurityConfig {
  std::optional<std::string> csp;
  std::optional<std::string> dev_csp;
  bool freeze_prototype = false;
  bool with_global_api = false;
};

struct BuildConfig {
  std::string dev_url;   // loaded by development builds only
  std::string dist_dir;  // the built page's folder
};

struct BundleConfig {
  std::vector<std::string> icons;  // by path, in order
};

struct Config {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::optional<std::string> main_binary_name;
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  bool tray_icon = false;
  BuildConfig build;
  BundleConfig bundle;
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string crate_name;
};

// An RGBA image whose pixels stay where they lie in the program's constant data.
struct Icon {
  std::span<const std::uint8_t> rgba;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct Context {
  Config config;
  PackageInfo package_info;
  Assets assets;
  Icon default_window_icon;
  RuntimeAuthority authority;
  std::vector<std::string> plugin_scripts;
};

}  // namespace quillon::shell
