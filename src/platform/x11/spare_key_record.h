#pragma once
// The spare keys every run of the program bound, kept in a property of the root
// window: a run that is killed can't give its keys back, so the next run that
// starts on the server does it for it.
//
// An entry names the run by its host and pid, so a run that still lives keeps its
// keys; and the binding, so a key that someone changed since is left alone.

#include <X11/Xlib.h>

#include <map>

#include "platform/x11/connection_owner.h"

namespace quillon::platform::x11 {

// Notes that this process bound keycode to keysym.
void record_spare_key(::Display* display, int keycode, KeySym keysym);

// Gives back the keys in bound that still carry what this process bound them to,
// and drops this process's entries.
void give_back_spare_keys(Connection& connection, const std::map<int, SpareKeys::Use>& bound);

// Gives back the keys of runs on this host that are gone, where they still carry
// what those runs bound them to.
void reclaim_dead_spare_keys(Connection& connection);

}  // namespace quillon::platform::x11
