#pragma once
// Reading the properties of X windows that the desktop needs.

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace quillon::platform::x11 {

// A 32-bit property as its values; nullopt when the window lacks it (or is gone).
std::optional<std::vector<unsigned long>> read_cardinals(::Display* display, Window window,
                                                         Atom property, Atom type);

// The caption as UTF-8: _NET_WM_NAME, else WM_NAME (Latin-1, UTF-8 or compound text);
// empty when there is none.
std::string read_caption(::Display* display, Window window, Atom net_wm_name, Atom utf8_string);

// WM_CLIENT_MACHINE: the host the window's client runs on; nullopt when the window
// doesn't say.
std::optional<std::string> read_client_machine(::Display* display, Window window);

// Whether the window manager keeps the window on a desktop other than the one shown
// (_NET_WM_DESKTOP against _NET_CURRENT_DESKTOP); false without a window manager and
// for a window on every desktop.
bool on_other_desktop(::Display* display, Window window);

}  // namespace quillon::platform::x11
