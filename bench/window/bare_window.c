/* The reference the window benchmark measures the program against: the least a
 * GTK 3 + WebKitGTK 4.1 window can be. 800x600, a one-line dark page, and an
 * "ipc" handler whose reply is the length of its args' JSON text.
 * With --automation it lets WebKitWebDriver drive its view. */
#include <gtk/gtk.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char kPage[] =
    "<!doctype html><html><body style=\"margin:0;background:#0d1117;color:#e6edf3;"
    "font:16px sans-serif\">bare window</body></html>";

static gboolean on_ipc(WebKitUserContentManager* ucm, JSCValue* message,
                       WebKitScriptMessageReply* reply, gpointer data) {
  (void)ucm;
  (void)data;
  JSCValue* args = jsc_value_object_get_property(message, "args");
  /* Args come as their JSON text, as the program's page sends them, or as a value. */
  char* text = jsc_value_is_string(args) ? jsc_value_to_string(args) : jsc_value_to_json(args, 0);
  char length[32];
  g_snprintf(length, sizeof length, "%zu", text ? strlen(text) : 0);
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(message), length);
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  g_free(text);
  g_object_unref(args);
  return TRUE;
}

static WebKitWebView* on_create_web_view(WebKitAutomationSession* session, gpointer view) {
  (void)session;
  return WEBKIT_WEB_VIEW(view);
}

static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session,
                                  gpointer view) {
  (void)context;
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), view);
}

int main(int argc, char** argv) {
  gboolean automation = argc > 1 && strcmp(argv[1], "--automation") == 0;
  g_set_prgname("bare-window");
  gtk_init(&argc, &argv);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  gtk_window_set_title(GTK_WINDOW(window), "bare window");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  WebKitWebContext* context = webkit_web_context_new();
  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(ucm, "ipc", NULL);
  g_signal_connect(ucm, "script-message-with-reply-received::ipc", G_CALLBACK(on_ipc), NULL);
  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                              ucm, "is-controlled-by-automation", automation, NULL));
  /* The program's own policy: a reference that composites on the GPU paints later. */
  webkit_settings_set_hardware_acceleration_policy(
      webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
      WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), view);
    /* A WebDriver session ends by asking the view to close. */
    g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(ucm);
  g_object_unref(context);
  return 0;
}
