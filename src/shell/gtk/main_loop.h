#pragma once
// Runs work on the GTK main loop from any thread.

#include <glib.h>

#include <chrono>
#include <functional>

namespace quillon::shell::gtk {

// Queues fn to run once on the main loop; safe to call from any thread. Sources of
// a higher priority (a lower number) run before every pending one of a lower.
void post_to_main(std::function<void()> fn, int priority = G_PRIORITY_DEFAULT);

// As post_to_main, but not before `when` (at once when that has passed).
void post_to_main_at(std::chrono::steady_clock::time_point when, std::function<void()> fn,
                     int priority = G_PRIORITY_DEFAULT);

// Whether the calling thread is running the main loop.
bool on_main_loop();

}  // namespace quillon::shell::gtk
