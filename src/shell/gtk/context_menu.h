#pragma once
// The web view's context menu. The page is the whole program, not a site: going
// back, forward or reloading would drop its state (a running macro keeps running
// while the reloaded page shows it idle), so those items go; the editing items
// of text fields stay.

#include <webkit2/webkit2.h>

namespace quillon::shell::gtk {

// Takes the navigation items out of the menu, and the separators left at its
// ends or side by side.
void trim_context_menu(WebKitContextMenu* menu);

// The view's "context-menu" handler: trims the menu and shows none when nothing
// is left.
gboolean on_context_menu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent* event,
                         WebKitHitTestResult* hit, gpointer data);

}  // namespace quillon::shell::gtk
