// Builder::run on GTK 3 and WebKitGTK.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <list>
#include <memory>
#include <string>

#include "shell/builder.h"
#include "shell/event_queue.h"
#include "shell/gtk/app_window.h"
#include "shell/gtk/asset_scheme.h"
#include "shell/gtk/main_loop.h"
#include "shell/gtk/native_queries.h"

namespace quillon::shell {

namespace {

struct Running {
  std::list<gtk::AppWindow> windows;  // a list: the windows' addresses must not move
  int open = 0;
};

// What the event sink's closures reach. They hold it shared: a thread may still be in
// the sink, or a delivery still queued on the main loop, when run returns.
struct Live {
  Live(const Context& context, const Builder& builder)
      : router(
            context, builder,
            [this](std::string_view facility, std::string_view command, const json::Value& args) {
              return gtk::native_query(running.windows.empty() ? nullptr : &running.windows.front(),
                                       facility, command, args);
            }) {}
  Running running;
  IpcRouter router;
  EventQueue events;
};

WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer data) {
  auto* running = static_cast<Running*>(data);
  return running->windows.empty() ? nullptr : running->windows.front().view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), data);
}

void on_window_destroyed(GtkWidget*, gpointer data) {
  auto* running = static_cast<Running*>(data);
  if (--running->open == 0) gtk_main_quit();
}

}  // namespace

Result<void> Builder::run(const Context& context) {
  // The window class desktop entries match: "quillon" / "Quillon".
  std::string prgname = context.config.product_name;
  for (char& c : prgname) c = static_cast<char>(g_ascii_tolower(c));
  g_set_prgname(prgname.c_str());
  g_set_application_name(context.config.product_name.c_str());
  if (!gtk_init_check(nullptr, nullptr)) return fail("cannot open the display");

  const auto live = std::make_shared<Live>(context, *this);
  Running& running = live->running;

  // Emits arrive from any thread; listeners and the view live on the main loop. What
  // is pending goes to the page as one script, at most once a frame, so an emit costs
  // its thread an append and the main loop one wake-up per delivery.
  app_.set_event_sink([live](std::string_view event, std::string payload) {
    const auto when = live->events.push(std::string(event), std::move(payload));
    if (!when) return;
    gtk::post_to_main_at(*when, [live] {
      auto batch = live->events.take();
      if (live->running.windows.empty()) return;
      std::string script = live->router.listeners().delivery_script(batch);
      if (!script.empty()) gtk::run_script(live->running.windows.front().view, script);
    });
  });

  WebKitWebContext* web = webkit_web_context_new();
  gtk::register_asset_scheme(web, &context.assets);
  if (automation_) {
    webkit_web_context_set_automation_allowed(web, TRUE);
    g_signal_connect(web, "automation-started", G_CALLBACK(on_automation_started), &running);
  }

  for (const auto& config : context.config.windows) {
    if (!config.create) continue;
    auto& win = running.windows.emplace_back();
    win.router = &live->router;
    gtk::open_window(win, config, context.default_window_icon, web, automation_);
    ++running.open;
    g_signal_connect(win.window, "destroy", G_CALLBACK(on_window_destroyed), &running);
  }
  if (running.open == 0) {
    g_object_unref(web);
    app_.set_event_sink({});
    return fail("the context names no window to create");
  }

  // Before the main loop runs, no call from the page can arrive.
  if (setup_) setup_(app_);
  gtk_main();

  // Emits queued from now on would find nothing to deliver to.
  app_.set_event_sink({});
  g_object_unref(web);
  return {};
}

}  // namespace quillon::shell
