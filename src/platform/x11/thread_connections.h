#pragma once
// One X connection per calling thread. The desktop and the screens are used from the
// main thread and from the async runtime's workers at once; Xlib connections are not
// safe to share without XInitThreads, which would have to run before GTK opens its
// own, so each thread gets a connection of its own, opened on first use and closed
// with the owner. A thread id that comes back after its thread ended reuses the
// connection, which is safe since the old thread is gone.

#include <X11/Xlib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace quillon::platform::x11 {

// The atoms the desktop reads, interned once per connection.
struct Atoms {
  Atom net_client_list_stacking = None;
  Atom net_active_window = None;
  Atom net_wm_name = None;
  Atom net_wm_pid = None;
  Atom utf8_string = None;
  Atom wm_state = None;
};

struct Connection {
  ::Display* display = nullptr;
  Atoms atoms;
};

class ThreadConnections {
 public:
  // display_name: as XOpenDisplay takes it; empty for DISPLAY.
  explicit ThreadConnections(std::string display_name);
  ~ThreadConnections();
  ThreadConnections(const ThreadConnections&) = delete;
  ThreadConnections& operator=(const ThreadConnections&) = delete;

  // The calling thread's connection; nullptr when the server can't be reached. X
  // errors on it are ignored: the calls report failure by their results instead.
  const Connection* get();

 private:
  std::string name_;
  std::mutex mutex_;
  std::map<std::thread::id, Connection> connections_;
};

}  // namespace quillon::platform::x11
