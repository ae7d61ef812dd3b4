#pragma once
// The desktop's top-level windows: the list offered as targets, and the search for a
// profile's target window. Both walk the windows in Z order, top first, with a
// callback that says whether to go on.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "window/window_info.h"

namespace quillon::window {

// EnumWindows' place: calls proc for each top-level window, top first, until it
// returns false.
void enum_windows(const std::function<bool(platform::WindowHandle)>& proc);

// Appends the window when it is visible and has a caption. Always goes on.
bool collect_window_proc(platform::WindowHandle window, std::vector<WindowInfo>& list);

// Removes, keeping the order, every entry whose title is blank after trimming.
void filter_blank_windows(std::vector<WindowInfo>& list);

// The visible windows with a non-blank caption, top first (the list_windows answer).
std::vector<WindowInfo> collect_windows();

struct WindowSearch {
  bool found = false;
  platform::WindowHandle handle = 0;
  std::string target_lower;
};

// On a visible window whose lower-cased caption, else whose lower-cased process name,
// contains target_lower: records it and stops (returns false). Else goes on.
bool find_window_proc(platform::WindowHandle window, WindowSearch& search);

// The first visible window, top first, matching the target text (lower-cased here);
// nullopt when none does.
std::optional<platform::WindowHandle> find_target_window(std::string_view target);

}  // namespace quillon::window
