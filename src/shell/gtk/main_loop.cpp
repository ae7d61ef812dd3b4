#include "shell/gtk/main_loop.h"

namespace quillon::shell::gtk {

void post_to_main(std::function<void()> fn, int priority) {
  auto* boxed = new std::function<void()>(std::move(fn));
  g_idle_add_full(
      priority,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

bool on_main_loop() {
  return g_main_context_is_owner(g_main_context_default()) != FALSE;
}

}  // namespace quillon::shell::gtk
