#pragma once
// The program's window: a GTK window made from its configuration, holding one web
// view that shows the embedded page and passes the page's calls to the router.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "shell/context.h"
#include "shell/ipc_router.h"

namespace quillon::shell::gtk {

struct AppWindow {
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::string label;
  IpcRouter* router = nullptr;
};

// Makes the window and its view, wires IPC, the navigation rule and the icon, and
// starts loading the start page. win must stay where it is while the window lives.
void open_window(AppWindow& win, const WindowConfig& config, const Icon& icon,
                 WebKitWebContext* web, bool automation);

// Runs a script in the page, ignoring its result.
void run_script(WebKitWebView* view, const std::string& script);

}  // namespace quillon::shell::gtk
