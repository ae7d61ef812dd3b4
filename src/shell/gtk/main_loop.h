#pragma once
// Runs work on the GTK main loop from any thread.

#include <functional>

namespace quillon::shell::gtk {

// Queues fn to run once on the main loop; safe to call from any thread.
void post_to_main(std::function<void()> fn);

}  // namespace quillon::shell::gtk
