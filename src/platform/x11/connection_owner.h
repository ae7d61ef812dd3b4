#pragma once
// Every X connection of the backend and what belongs to one: its error routing, its
// atoms and its cached keyboard map; and the spare keycodes the process bound.
//
// Xlib locks each call (libX11 1.8 runs XInitThreads in its own constructor), not a
// run of requests and the XSync that reports their errors to the error routing. So a
// connection is used by one thread at a time: the desktop, the screens and the input handles borrow
// one from a pool for the length of one call, and threads that keep a connection for their whole
// life (hotkey grabs, recording) open one of their own. The pool grows only while every pooled
// connection is lent, so it stays as large as the number of threads that talk to the server at
// once.

#include <X11/Xlib.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillon::platform::x11 {

// The atoms the desktop reads.
struct Atoms {
  Atom net_client_list_stacking = None;
  Atom net_active_window = None;
  Atom net_wm_name = None;
  Atom net_wm_pid = None;
  Atom utf8_string = None;
  Atom wm_state = None;
};

// The keyboard map as the server had it when it was last read.
struct KeyboardMap {
  int min = 8;
  int max = 255;
  int per = 0;
  std::vector<KeySym> syms;

  KeySym at(int keycode, int level) const;
  // Carries keysym the way a spare key is bound: on the first two levels and
  // nowhere else but the server's own copy of them into the second group.
  bool bound_to(int keycode, KeySym keysym) const;
};

// The spare keys this process bound, with when each was last typed. The server has
// only a few free keycodes (19 on Xvfb), so once they are taken the spare typed
// longest ago is bound again. Only our own: a key of the keyboard map can look the
// same (BackSpace does), and rebinding it would break it.
struct SpareKeys {
  struct Use {
    KeySym keysym = NoSymbol;
    std::uint64_t at = 0;
  };
  std::map<int, Use> bound;
  std::uint64_t clock = 0;
};

class ConnectionOwner;

class Connection {
 public:
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  ::Display* display() const { return display_; }
  ConnectionOwner& owner() const { return owner_; }
  // Interned on first use.
  const Atoms& atoms();
  // Asked of the server once.
  bool has_xtest();
  // The code of the first X error on this connection since the last call, 0 for
  // none. Errors on our connections are expected (a window that closed while we
  // read it, an area off the screen) and only make the call fail; they never reach
  // the process's error handler, whichever one is installed.
  int take_error();
  // The keyboard map, read again when the server announced a change or when this
  // process bound a spare key since it was last read.
  const KeyboardMap& keyboard_map();
  // The master pointer that this client's core pointer events come from; asked of
  // the server once.
  int pointer_device();

 private:
  friend class ConnectionOwner;
  Connection(ConnectionOwner& owner, ::Display* display);
  // Takes the events that reached the queue (mode as XEventsQueued takes it); the
  // pooled connections select none, so only the server's MappingNotify comes.
  void drain_events(int mode);

  ConnectionOwner& owner_;
  ::Display* display_;
  int error_ = 0;
  std::optional<Atoms> atoms_;
  std::optional<bool> xtest_;
  std::optional<int> pointer_device_;
  KeyboardMap keyboard_;
  std::uint64_t keyboard_generation_ = 0;  // 0: never read
};

class ConnectionOwner {
 public:
  // display_name: as XOpenDisplay takes it; empty for DISPLAY.
  explicit ConnectionOwner(std::string display_name);
  ~ConnectionOwner();
  ConnectionOwner(const ConnectionOwner&) = delete;
  ConnectionOwner& operator=(const ConnectionOwner&) = delete;

  // A pooled connection, the caller's until the lease ends.
  class Lease {
   public:
    Lease() = default;
    Lease(ConnectionOwner* owner, std::unique_ptr<Connection> connection);
    ~Lease();
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    explicit operator bool() const { return connection_ != nullptr; }
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }

   private:
    ConnectionOwner* owner_ = nullptr;
    std::unique_ptr<Connection> connection_;
  };

  // Empty when the server can't be reached.
  Lease lease();
  // A connection of the caller's own, closed when it is dropped; nullptr when the
  // server can't be reached. The owner must outlive it.
  std::unique_ptr<Connection> open();

  // The spare keys, under their lock: binding one is one step under it, so two
  // threads can't take the same free key.
  std::unique_lock<std::mutex> lock_spare_keys() { return std::unique_lock(spare_mutex_); }
  SpareKeys& spare_keys() { return spare_keys_; }
  // Unbinds the spare keys this process bound, where they still carry what it bound
  // them to: the keyboard map is again the one the process found. Typing off the
  // layout afterwards binds keys again. Also done when the owner goes.
  void give_back_keys();
  // This process changed the keyboard map: every cached map is out of date, also on
  // connections that haven't seen the server's notice yet.
  void keyboard_changed() { keyboard_generation_.fetch_add(1); }
  std::uint64_t keyboard_generation() const { return keyboard_generation_.load(); }

  // Button events went out: until a move shows where the pointer is, a move waits
  // for the server to apply it. Shared by all connections, as steps may use any.
  void buttons_sent() { buttons_sent_.store(true); }
  bool take_buttons_sent() { return buttons_sent_.exchange(false); }

 private:
  void give_back(std::unique_ptr<Connection> connection);

  std::string name_;
  std::mutex pool_mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::mutex spare_mutex_;
  SpareKeys spare_keys_;
  std::atomic<std::uint64_t> keyboard_generation_{1};
  std::atomic<bool> buttons_sent_{false};
};

}  // namespace quillon::platform::x11
