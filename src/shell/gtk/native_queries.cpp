/*
 * Answers window and webview commands by matching the name against a chain of comparisons and
 * building the JSON text by hand. There are three outcomes: nullopt for a command not known here,
 * a failed Result for bad arguments, and otherwise JSON, where null can itself be a valid answer.
 * GDK and GTK measure in logical pixels, so sizes and positions are multiplied by a scale factor
 * before they leave.
 */
#include "shell/gtk/native_queries.h"

#include <cmath>

#include "json/write.h"

namespace quillon::shell::gtk {

namespace {

using Answer = std::optional<Result<std::string>>;

std::string boolean(bool b) {
  return b ? "true" : "false";
}

std::string string(std::string_view s) {
  std::string out;
  json::append_string(out, s);
  return out;
}

std::string position(double x, double y) {
  std::string out = "{\"x\":";
  out += json::to_compact(json::Value::floating(x));
  out += ",\"y\":";
  out += json::to_compact(json::Value::floating(y));
  return out + "}";
}

std::string size(long width, long height) {
  return "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) + "}";
}

// A null monitor becomes JSON null, so callers pass GDK's answer on unchecked. Geometry and work
// area are both scaled by the monitor's own factor: 1920 by 1080 at scale 2 is reported as 3840 by
// 2160.
std::string monitor(GdkMonitor* m) {
  if (m == nullptr) return "null";
  GdkRectangle geo, work;
  gdk_monitor_get_geometry(m, &geo);
  gdk_monitor_get_workarea(m, &work);
  int scale = gdk_monitor_get_scale_factor(m);
  const char* model = gdk_monitor_get_model(m);
  std::string out = "{\"name\":";
  out += model ? string(model) : "null";
  out += ",\"size\":" + size(long(geo.width) * scale, long(geo.height) * scale);
  out += ",\"position\":" + position(geo.x * scale, geo.y * scale);
  out += ",\"workArea\":{\"position\":" + position(work.x * scale, work.y * scale);
  out += ",\"size\":" + size(long(work.width) * scale, long(work.height) * scale) + "}";
  out += ",\"scaleFactor\":" + json::to_compact(json::Value::floating(scale));
  return out + "}";
}

// A widget has no GdkWindow until it is realized; the state is then empty and every flag tested on
// it reads as false.
GdkWindowState state_of(const AppWindow& w) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w.window));
  return gdk ? gdk_window_get_state(gdk) : GdkWindowState(0);
}

Answer monitors(const AppWindow& w, std::string_view command, const json::Value& args) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(w.window));
  if (command == "primary_monitor") return monitor(gdk_display_get_primary_monitor(display));
  if (command == "current_monitor") {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w.window));
    return monitor(gdk ? gdk_display_get_monitor_at_window(display, gdk) : nullptr);
  }
  if (command == "monitor_from_point") {
    const json::Value* x = args.find("x");
    const json::Value* y = args.find("y");
    // JSON numbers come in three kinds, as in 10, -10 and 10.5, and all are accepted; a missing
    // key or another kind yields nullopt and so the error below.
    auto num = [](const json::Value* v) -> std::optional<double> {
      if (v == nullptr) return std::nullopt;
      switch (v->kind()) {
        case json::Kind::UInt:
          return double(v->as_uint());
        case json::Kind::NegInt:
          return double(v->as_neg_int());
        case json::Kind::Float:
          return v->as_float();
        default:
          return std::nullopt;
      }
    };
    auto px = num(x), py = num(y);
    if (!px || !py)
      return Result<std::string>(fail("monitor_from_point needs the numbers x and y"));
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
      GdkMonitor* m = gdk_display_get_monitor(display, i);
      GdkRectangle g;
      gdk_monitor_get_geometry(m, &g);
      int s = gdk_monitor_get_scale_factor(m);
      // The point is compared in scaled pixels, like the bounds. The right and bottom edges are
      // excluded, so with two monitors 1920 wide side by side at scale 1, x = 1920 falls to the
      // second alone.
      if (*px >= g.x * s && *px < (g.x + g.width) * s && *py >= g.y * s &&
          *py < (g.y + g.height) * s) {
        return monitor(m);
      }
    }
    // A point outside every monitor is no error.
    return std::string("null");
  }
  // window_query sends four names here, so what is left is available_monitors.
  std::string out = "[";
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    if (i) out += ',';
    out += monitor(gdk_display_get_monitor(display, i));
  }
  return out + "]";
}

Answer window_query(const AppWindow& w, std::string_view command, const json::Value& args) {
  GtkWidget* widget = GTK_WIDGET(w.window);
  int scale = gtk_widget_get_scale_factor(widget);
  GdkWindow* gdk = gtk_widget_get_window(widget);
  GdkWindowState state = state_of(w);

  if (command == "title") {
    const char* title = gtk_window_get_title(w.window);
    return string(title ? title : "");
  }
  if (command == "scale_factor") return json::to_compact(json::Value::floating(scale));
  if (command == "get_all_windows") return "[" + string(w.label) + "]";
  if (command == "inner_size") {
    // Measured on the web view, so anything else the window lays out around it is left out.
    return size(long(gtk_widget_get_allocated_width(GTK_WIDGET(w.view))) * scale,
                long(gtk_widget_get_allocated_height(GTK_WIDGET(w.view))) * scale);
  }
  if (command == "outer_size" || command == "outer_position") {
    // The frame takes in the window manager's decorations; an unrealized window answers with
    // zeros.
    GdkRectangle frame{0, 0, 0, 0};
    if (gdk) gdk_window_get_frame_extents(gdk, &frame);
    if (command == "outer_size") return size(long(frame.width) * scale, long(frame.height) * scale);
    return position(frame.x * scale, frame.y * scale);
  }
  if (command == "inner_position") {
    int x = 0, y = 0;
    if (gdk) gdk_window_get_origin(gdk, &x, &y);
    return position(x * scale, y * scale);
  }
  if (command == "cursor_position") {
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(widget));
    int x = 0, y = 0;
    // The pointer's coordinates are relative to the screen's root, not to this window.
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
    return position(x * scale, y * scale);
  }
  if (command == "is_fullscreen") return boolean(state & GDK_WINDOW_STATE_FULLSCREEN);
  if (command == "is_maximized") return boolean(state & GDK_WINDOW_STATE_MAXIMIZED);
  if (command == "is_minimized") return boolean(state & GDK_WINDOW_STATE_ICONIFIED);
  if (command == "is_always_on_top") return boolean(state & GDK_WINDOW_STATE_ABOVE);
  if (command == "is_focused") return boolean(gtk_window_is_active(w.window));
  if (command == "is_visible") return boolean(gtk_widget_get_visible(widget));
  if (command == "is_decorated") return boolean(gtk_window_get_decorated(w.window));
  if (command == "is_resizable") return boolean(gtk_window_get_resizable(w.window));
  // GTK 3 has no separate maximizable setting; internal_toggle_maximize below tests the same
  // property, so the two agree.
  if (command == "is_maximizable") return boolean(gtk_window_get_resizable(w.window));
  if (command == "is_minimizable") return boolean(true);
  if (command == "is_closable") return boolean(gtk_window_get_deletable(w.window));
  if (command == "is_enabled") return boolean(gtk_widget_get_sensitive(widget));
  if (command == "theme") {
    gboolean dark = FALSE;
    // This is the application's stated preference, not a look at the colours in use.
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return string(dark ? "dark" : "light");
  }
  // Unlike the other commands, this one changes the window. It decides by the state read on entry,
  // and the answer is null even when a window that cannot be resized is left as it was.
  if (command == "internal_toggle_maximize") {
    if (gtk_window_get_resizable(w.window)) {
      if (state & GDK_WINDOW_STATE_MAXIMIZED) {
        gtk_window_unmaximize(w.window);
      } else {
        gtk_window_maximize(w.window);
      }
    }
    return std::string("null");
  }
  if (command == "available_monitors" || command == "primary_monitor" ||
      command == "current_monitor" || command == "monitor_from_point") {
    return monitors(w, command, args);
  }
  return std::nullopt;
}

Answer webview_query(const AppWindow& w, std::string_view command) {
  GtkWidget* view = GTK_WIDGET(w.view);
  int scale = gtk_widget_get_scale_factor(view);
  if (command == "get_all_webviews") {
    // The one view goes by its window's label, so both fields carry the same text.
    return "[{\"label\":" + string(w.label) + ",\"windowLabel\":" + string(w.label) + "}]";
  }
  if (command == "webview_size") {
    return size(long(gtk_widget_get_allocated_width(view)) * scale,
                long(gtk_widget_get_allocated_height(view)) * scale);
  }
  if (command == "webview_position") {
    int x = 0, y = 0;
    // Maps the view's top left corner into the toplevel's coordinates, so the position is relative
    // to the window and not to the screen.
    gtk_widget_translate_coordinates(view, gtk_widget_get_toplevel(view), 0, 0, &x, &y);
    return position(x * scale, y * scale);
  }
  return std::nullopt;
}

}  // namespace

Answer native_query(const AppWindow* win, std::string_view facility, std::string_view command,
                    const json::Value& args) {
  // Builder::run passes null while no window exists.
  if (win == nullptr) return std::nullopt;
  if (facility != "window" && facility != "webview") return std::nullopt;
  // Calls may name the window they mean; this program has only the one.
  if (const json::Value* label = args.find("label");
      label && label->is_string() && label->as_string() != win->label) {
    // An absent label, or one that is not a string, means this window. A string naming another
    // window fails here, before any command runs, so internal_toggle_maximize cannot act on the
    // wrong one.
    return Result<std::string>(fail("window not found"));
  }
  if (facility == "window") return window_query(*win, command, args);
  return webview_query(*win, command);
}

}  // namespace quillon::shell::gtk
