#include "platform/x11/thread_connections.h"

#include <set>

namespace quillon::platform::x11 {

namespace {

// Xlib's error handler is one per process. Errors on our connections (a window that
// closed while we read it, an area off the screen) are expected and only make the
// call fail; errors on anybody else's connection go to the handler that was there.
struct ErrorRouting {
  std::mutex mutex;
  std::set<::Display*> ours;
  bool installed = false;
  XErrorHandler previous = nullptr;
};

ErrorRouting& routing() {
  static ErrorRouting r;
  return r;
}

int route_error(::Display* display, XErrorEvent* event) {
  // Another handler installed after ours may chain back here; don't go round.
  thread_local bool routing_now = false;
  if (routing_now) return 0;
  XErrorHandler previous = nullptr;
  {
    std::lock_guard lock(routing().mutex);
    if (routing().ours.contains(display)) return 0;
    previous = routing().previous;
  }
  routing_now = true;
  const int result = previous != nullptr ? previous(display, event) : 0;
  routing_now = false;
  return result;
}

// Installed once, at the first connection: by then GTK has put its own handler in
// place, which keeps receiving the errors of its connections.
void adopt(::Display* display) {
  std::lock_guard lock(routing().mutex);
  routing().ours.insert(display);
  if (!routing().installed) {
    routing().previous = XSetErrorHandler(route_error);
    routing().installed = true;
  }
}

void release(::Display* display) {
  std::lock_guard lock(routing().mutex);
  routing().ours.erase(display);
}

}  // namespace

ThreadConnections::ThreadConnections(std::string display_name) : name_(std::move(display_name)) {}

ThreadConnections::~ThreadConnections() {
  for (auto& [id, c] : connections_) {
    XCloseDisplay(c.display);
    release(c.display);
  }
}

const Connection* ThreadConnections::get() {
  std::lock_guard lock(mutex_);
  const auto id = std::this_thread::get_id();
  if (auto it = connections_.find(id); it != connections_.end()) return &it->second;
  ::Display* display = XOpenDisplay(name_.empty() ? nullptr : name_.c_str());
  if (display == nullptr) return nullptr;
  adopt(display);
  Connection c;
  c.display = display;
  c.atoms.net_client_list_stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
  c.atoms.net_active_window = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  c.atoms.net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  c.atoms.net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
  c.atoms.utf8_string = XInternAtom(display, "UTF8_STRING", False);
  c.atoms.wm_state = XInternAtom(display, "WM_STATE", False);
  return &connections_.emplace(id, c).first->second;
}

}  // namespace quillon::platform::x11
