/*
 * Handles one command, open_url, checking in order that the url is a string, that the opener scope
 * allows it, and that the system's launcher took it; the first failure rejects the call.
 */
#include "shell/gtk/opener_plugin.h"

#include <gio/gio.h>

#include "shell/context.h"

namespace quillon::shell::gtk {

namespace {

bool handle(PluginCall& pc) {
  // False means the command belongs elsewhere and no reply was given; past this point each path
  // replies once.
  if (pc.command != "open_url") return false;
  const json::Value* url = pc.call.args.find("url");
  if (url == nullptr || !url->is_string()) {
    pc.call.reply.reject("command open_url missing required key url");
    return true;
  }
  const std::string& address = url->as_string();
  if (!pc.context.authority.url_allowed("opener", address)) {
    pc.call.reply.reject("Not allowed to open url " + address);
    return true;
  }
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) {
    std::string text = error->message;
    g_error_free(error);
    pc.call.reply.reject(text);
    return true;
  }
  pc.call.reply.resolve("null");
  return true;
}

}  // namespace

Plugin opener_plugin() {
  return Plugin{"opener", handle};
}

}  // namespace quillon::shell::gtk
