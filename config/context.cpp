/*
 * Assembles the shell's context from constants: settings with one window, package data, the icon
 * and the permissions from resolve_authority, with the caller's assets passed through. Each step
 * that checks a text or resolves permissions returns a Result, and the first failure ends the
 * build with that error.
 */
#include "config/context.h"

#include "config/permissions.h"
#include "config/window_icon.h"

namespace quillon::config {

namespace {

shell::WindowConfig main_window() {
  shell::WindowConfig w;
  w.label = "main";
  w.url = "index.html";
  w.title = "Quillon";
  w.width = 800.0;
  w.height = 600.0;
  // Every other setting keeps the shell's default.
  return w;
}

// A loopback address for development builds; parsed to check it stays one.
Result<std::string> dev_url() {
  std::string_view url = "http://localhost:1420";
  constexpr std::string_view kScheme = "http://";
  if (url.substr(0, kScheme.size()) != kScheme) return fail("invalid development address");
  // The host runs from the end of the scheme to the next colon: here 16 - 7 = 9 characters,
  // "localhost". Without a port, find gives npos and substr cuts the huge length down to the rest
  // of the text.
  auto host = url.substr(kScheme.size(), url.find(':', kScheme.size()) - kScheme.size());
  if (host != "localhost" && host != "127.0.0.1") return fail("invalid development address");
  return std::string(url);
}

}  // namespace

Result<shell::Context> generate_context(shell::Assets assets) {
  shell::Config config;
  config.product_name = "Quillon";
  config.version = "0.1.0";
  config.identifier = "com.norvane.quillon";
  config.windows.push_back(main_window());
  config.security = shell::SecurityConfig{};
  config.tray_icon = false;
  auto dev = dev_url();
  if (!dev) return std::move(dev).take_error();
  config.build = {std::move(dev).value(), "../dist"};
  config.bundle.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                         "icons/icon.icns", "icons/icon.ico"};

  shell::PackageInfo package;
  package.name = "Quillon";
  // Parsed from its own literal, so a new version has to be written both here and in
  // config.version.
  auto version = shell::parse_semver("0.1.0");
  if (!version) return std::move(version).take_error();
  package.version = std::move(version).value();
  package.authors = "Norvane";
  package.description = "Quillon - Advanced Macro & Auto-Clicker";
  package.crate_name = "dravel";

  auto authority = resolve_authority();
  if (!authority) return std::move(authority).take_error();

  shell::Context context{std::move(config),     std::move(package),           std::move(assets),
                         default_window_icon(), std::move(authority).value(), {}};
  return context;
}

Result<shell::Context> context_thread_closure(shell::Assets assets) {
  return generate_context(std::move(assets));
}

}  // namespace quillon::config
