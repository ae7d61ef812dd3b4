/*
 * Runs the menu trimming on real WebKitGTK menus and checks what is left. Each case is a list of
 * actions that is turned into a menu, trimmed, and read back into the same form, so the result can
 * be compared with the expected list directly.
 */
#include "shell/gtk/context_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::shell::gtk {
namespace {

// A menu built from actions, with WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION standing for a
// separator; read back the same way.
using Items = std::vector<WebKitContextMenuAction>;
constexpr WebKitContextMenuAction kSeparator = WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;

Items trimmed(const Items& items) {
  WebKitContextMenu* menu = webkit_context_menu_new();
  for (auto action : items) {
    webkit_context_menu_append(menu, action == kSeparator
                                         ? webkit_context_menu_item_new_separator()
                                         : webkit_context_menu_item_new_from_stock_action(action));
  }
  // The menu is changed in place, so the result has to be read from this same menu.
  trim_context_menu(menu);
  Items out;
  // The list and its items belong to the menu: they are not freed here, and the menu must stay
  // alive until the loop is done.
  for (GList* l = webkit_context_menu_get_items(menu); l != nullptr; l = l->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(l->data);
    out.push_back(webkit_context_menu_item_is_separator(item)
                      ? kSeparator
                      : webkit_context_menu_item_get_stock_action(item));
  }
  g_object_unref(menu);
  return out;
}

TEST(ContextMenu, DropsNavigationAndKeepsEditing) {
  constexpr auto back = WEBKIT_CONTEXT_MENU_ACTION_GO_BACK;
  constexpr auto forward = WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD;
  constexpr auto stop = WEBKIT_CONTEXT_MENU_ACTION_STOP;
  constexpr auto reload = WEBKIT_CONTEXT_MENU_ACTION_RELOAD;
  constexpr auto cut = WEBKIT_CONTEXT_MENU_ACTION_CUT;
  constexpr auto copy = WEBKIT_CONTEXT_MENU_ACTION_COPY;
  constexpr auto paste = WEBKIT_CONTEXT_MENU_ACTION_PASTE;
  constexpr auto all = WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL;
  constexpr auto inspect = WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT;
  struct Case {
    const char* what;
    Items in, out;
  };
  // A separator survives only between two kept items. With reload gone, the two around it become
  // one, and those left before or after copy disappear.
  const Case cases[] = {
      {"the page's background", {back, forward, stop, reload}, {}},
      {"a text field", {cut, copy, paste, kSeparator, all}, {cut, copy, paste, kSeparator, all}},
      {"navigation between editing groups",
       {cut, copy, kSeparator, reload, kSeparator, all},
       {cut, copy, kSeparator, all}},
      {"separators left at the ends",
       {kSeparator, back, kSeparator, copy, kSeparator, reload},
       {copy}},
      {"the inspector with devtools on", {back, forward, reload, kSeparator, inspect}, {inspect}},
  };
  for (const auto& c : cases) EXPECT_EQ(trimmed(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace quillon::shell::gtk
