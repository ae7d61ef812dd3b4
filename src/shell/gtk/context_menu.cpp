/*
 * Edits the menu WebKit proposes in place, in one backward pass plus a last look at the front,
 * then tells the signal whether to show it. Whether a separator stays depends on the nearest kept
 * item behind it.
 */
#include "shell/gtk/context_menu.h"

namespace quillon::shell::gtk {

namespace {

bool navigates(WebKitContextMenuAction action) {
  switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
    case WEBKIT_CONTEXT_MENU_ACTION_STOP:
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
      return true;
    default:
      return false;
  }
}

bool is_separator(WebKitContextMenuItem* item) {
  return webkit_context_menu_item_is_separator(item) != FALSE;
}

}  // namespace

void trim_context_menu(WebKitContextMenu* menu) {
  // Walks from the end so that removing an item leaves the ones still to visit in place.
  bool after_separator = true;  // the menu's end counts as one
  for (guint i = webkit_context_menu_get_n_items(menu); i > 0; --i) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, i - 1);
    const bool separator = is_separator(item);
    if (navigates(webkit_context_menu_item_get_stock_action(item)) ||
        (separator && after_separator)) {
      webkit_context_menu_remove(menu, item);
      continue;
    }
    // Only kept items count: in Copy, separator, Reload, separator, both separators go, since
    // nothing kept follows either.
    after_separator = separator;
  }
  // The pass can leave one separator at the front, as in Back, separator, Copy, but never two in a
  // row.
  if (webkit_context_menu_get_n_items(menu) > 0) {
    WebKitContextMenuItem* first = webkit_context_menu_first(menu);
    if (is_separator(first)) webkit_context_menu_remove(menu, first);
  }
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                         gpointer) {
  trim_context_menu(menu);
  // TRUE stops WebKit from showing the menu.
  return webkit_context_menu_get_n_items(menu) == 0 ? TRUE : FALSE;
}

}  // namespace quillon::shell::gtk
