#include "shell/gtk/app_window.h"

#include "shell/gtk/asset_scheme.h"
#include "shell/gtk/context_menu.h"
#include "shell/gtk/ipc_message.h"
#include "shell/gtk/script_reply.h"

namespace quillon::shell::gtk {

namespace {

gboolean on_ipc(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                gpointer data) {
  auto* win = static_cast<AppWindow*>(data);
  if (!is_own_page(webkit_web_view_get_uri(win->view))) {
    webkit_script_message_reply_return_error_message(
        reply, "calls are accepted only from the program's own page");
    return TRUE;
  }
  auto read = read_ipc_message(message);
  if (!read) {
    return_error(reply, read.error());
    return TRUE;
  }
  auto [cmd, args] = std::move(read).value();
  Invoke call{std::move(cmd), CallArgs(std::move(args)),
              make_reply(reply, jsc_value_get_context(message))};
  win->router->route(std::move(call), Caller{win->label, ExecutionContext::Local});
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    if (is_own_page(webkit_uri_request_get_uri(request))) {
      webkit_policy_decision_use(decision);
      return TRUE;
    }
  }
  // Any other address, and every new window, stays out.
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  // A new document has no subscriptions yet; the old one's handler numbers are gone.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<AppWindow*>(data)->router->listeners().clear();
}

gboolean on_view_close(WebKitWebView*, gpointer data) {
  gtk_widget_destroy(GTK_WIDGET(static_cast<AppWindow*>(data)->window));
  return TRUE;
}

void apply_settings(GtkWindow* window, const WindowConfig& c) {
  gtk_window_set_title(window, c.title.c_str());
  gtk_window_set_default_size(window, static_cast<int>(c.width), static_cast<int>(c.height));
  if (c.min_width || c.min_height) {
    gtk_widget_set_size_request(GTK_WIDGET(window), static_cast<int>(c.min_width.value_or(-1)),
                                static_cast<int>(c.min_height.value_or(-1)));
  }
  if (c.x && c.y) gtk_window_move(window, static_cast<int>(*c.x), static_cast<int>(*c.y));
  if (c.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(window, c.resizable);
  gtk_window_set_decorated(window, c.decorations);
  gtk_window_set_deletable(window, c.closable);
  gtk_window_set_accept_focus(window, c.focusable);
  gtk_window_set_focus_on_map(window, c.focus);
  gtk_window_set_keep_above(window, c.always_on_top);
  gtk_window_set_keep_below(window, c.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window, c.skip_taskbar);
  if (c.visible_on_all_workspaces) gtk_window_stick(window);
  if (c.maximized) gtk_window_maximize(window);
  if (c.fullscreen) gtk_window_fullscreen(window);
}

void set_icon(GtkWindow* window, const Icon& icon) {
  if (icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4 ||
      icon.width == 0) {
    return;
  }
  // The pixels stay in the program's constant data; the pixbuf only points at them.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(
      icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
      static_cast<int>(icon.height), static_cast<int>(icon.width * 4), nullptr, nullptr);
  gtk_window_set_icon(window, pixbuf);
  g_object_unref(pixbuf);
}

}  // namespace

void open_window(AppWindow& win, const WindowConfig& config, const Icon& icon,
                 WebKitWebContext* web, bool automation) {
  win.label = config.label;
  // What GTK draws for the page (the list of a select, tooltips) matches its dark look.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  win.window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  apply_settings(win.window, config);
  set_icon(win.window, icon);

  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(ucm, "ipc", nullptr);
  g_signal_connect(ucm, "script-message-with-reply-received::ipc", G_CALLBACK(on_ipc), &win);

  win.view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager",
                                   ucm, "is-controlled-by-automation", automation, nullptr));
  g_object_unref(ucm);
  WebKitSettings* settings = webkit_web_view_get_settings(win.view);
  webkit_settings_set_enable_developer_extras(settings, config.devtools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // With compositing on, WebKit recomposites the whole window for every frame
  // that changes anything, on the GPU or, without one, in software GL on every
  // core; painting only what changed costs a small part of that.
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  g_signal_connect(win.view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(win.view, "load-changed", G_CALLBACK(on_load_changed), &win);
  g_signal_connect(win.view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
  if (automation) {
    // A WebDriver session ends by asking the view to close.
    g_signal_connect(win.view, "close", G_CALLBACK(on_view_close), &win);
  }
  gtk_container_add(GTK_CONTAINER(win.window), GTK_WIDGET(win.view));

  std::string start = std::string(kOrigin) + "/" + config.url;
  webkit_web_view_load_uri(win.view, start.c_str());
  if (config.visible) gtk_widget_show_all(GTK_WIDGET(win.window));
}

void run_script(WebKitWebView* view, const std::string& script) {
  webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace quillon::shell::gtk
