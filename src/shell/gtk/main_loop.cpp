/*
 * Moves each function to the heap and hands it to a GLib source, which calls it once and frees it
 * through free_fn when the source is destroyed, run or not.
 */
#include "shell/gtk/main_loop.h"

namespace quillon::shell::gtk {

namespace {

gboolean run_once(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void free_fn(gpointer data) {
  delete static_cast<std::function<void()>*>(data);
}

}  // namespace

void post_to_main(std::function<void()> fn, int priority) {
  g_idle_add_full(priority, run_once, new std::function<void()>(std::move(fn)), free_fn);
}

void post_to_main_at(std::chrono::steady_clock::time_point when, std::function<void()> fn,
                     int priority) {
  // Rounding up keeps the call from coming early: 2.1 ms left becomes 3, where truncation would
  // fire at 2.
  const auto wait =
      std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
  if (wait.count() <= 0) {
    post_to_main(std::move(fn), priority);
    return;
  }
  g_timeout_add_full(priority, static_cast<guint>(wait.count()), run_once,
                     new std::function<void()>(std::move(fn)), free_fn);
}

bool on_main_loop() {
  return g_main_context_is_owner(g_main_context_default()) != FALSE;
}

}  // namespace quillon::shell::gtk
