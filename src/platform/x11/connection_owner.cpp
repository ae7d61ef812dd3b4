#include "platform/x11/connection_owner.h"

#include <X11/Xproto.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>

#include "platform/x11/spare_key_record.h"

// Xlib's per-connection error hook. Its header, Xlibint.h, doesn't compile as C++
// (it defines min and max), so it is declared here as libX11 exports it.
extern "C" {
using XErrorHook = int (*)(::Display*, xError*, XExtCodes*, int*);
// NOLINTNEXTLINE(readability-identifier-naming): libX11's own name.
XErrorHook XESetError(::Display* display, int extension, XErrorHook hook);
}

namespace quillon::platform::x11 {

namespace {

// Xlib asks every hook of a connection before its one process-wide handler, and a
// hook that answers keeps the error from it. So errors on our connections are
// routed per connection, and no one has to swap the process-wide handler (which
// GTK owns for its own connections) or find a connection in a shared table.
int on_error(::Display* display, xError* error, XExtCodes* codes, int* result) {
  XEDataObject object;
  object.display = display;
  XExtData* data = XFindOnExtensionList(XEHeadOfExtensionList(object), codes->extension);
  if (data != nullptr) {
    auto* slot = reinterpret_cast<int*>(data->private_data);
    if (*slot == 0) *slot = error->errorCode;
  }
  *result = 0;
  return 1;
}

// The slot is the connection's own; Xlib must free only the list entry.
int keep_slot(XExtData* /*data*/) {
  return 0;
}

void route_errors(::Display* display, int* slot) {
  XExtCodes* codes = XAddExtension(display);
  if (codes == nullptr) return;
  XESetError(display, codes->extension, on_error);
  // Xlib frees the entry with the connection.
  auto* data = static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)));
  if (data == nullptr) return;
  data->number = codes->extension;
  data->free_private = keep_slot;
  data->private_data = reinterpret_cast<XPointer>(slot);
  XEDataObject object;
  object.display = display;
  XAddToExtensionList(XEHeadOfExtensionList(object), data);
}

}  // namespace

KeySym KeyboardMap::at(int keycode, int level) const {
  if (level >= per || keycode < min || keycode > max) return NoSymbol;
  const auto i = static_cast<std::size_t>(keycode - min) * static_cast<std::size_t>(per) +
                 static_cast<std::size_t>(level);
  return i < syms.size() ? syms[i] : NoSymbol;
}

bool KeyboardMap::bound_to(int keycode, KeySym keysym) const {
  if (at(keycode, 0) != keysym || at(keycode, 1) != keysym) return false;
  for (int level = 2; level < per; ++level) {
    const KeySym s = at(keycode, level);
    if (s != NoSymbol && s != keysym) return false;
  }
  return true;
}

Connection::Connection(ConnectionOwner& owner, ::Display* display)
    : owner_(owner), display_(display) {
  route_errors(display_, &error_);
}

Connection::~Connection() {
  XCloseDisplay(display_);
}

const Atoms& Connection::atoms() {
  if (!atoms_) {
    const char* names[] = {"_NET_CLIENT_LIST_STACKING",
                           "_NET_ACTIVE_WINDOW",
                           "_NET_WM_NAME",
                           "_NET_WM_PID",
                           "UTF8_STRING",
                           "WM_STATE"};
    Atom a[6] = {};
    XInternAtoms(display_, const_cast<char**>(names), 6, False, a);
    atoms_ = Atoms{a[0], a[1], a[2], a[3], a[4], a[5]};
  }
  return *atoms_;
}

bool Connection::has_xtest() {
  if (!xtest_) {
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    xtest_ = XTestQueryExtension(display_, &event_base, &error_base, &major, &minor) != 0;
  }
  return *xtest_;
}

int Connection::pointer_device() {
  if (!pointer_device_) {
    int device = 0;
    int major = 2;
    int minor = 0;
    // The virtual core pointer, which the server numbers 2, when it can't be asked.
    const bool asked = XIQueryVersion(display_, &major, &minor) == Success &&
                       XIGetClientPointer(display_, None, &device);
    pointer_device_ = asked ? device : 2;
  }
  return *pointer_device_;
}

int Connection::take_error() {
  const int code = error_;
  error_ = 0;
  return code;
}

void Connection::drain_events(int mode) {
  while (XEventsQueued(display_, mode) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == MappingNotify) {
      // Xlib's own keysym tables follow the server's notice.
      XRefreshKeyboardMapping(&event.xmapping);
      keyboard_generation_ = 0;
    }
  }
}

const KeyboardMap& Connection::keyboard_map() {
  if (keyboard_generation_ == 0 && keyboard_.syms.empty()) {
    // Loading Xlib's own keysym tables also makes Xlib ask the server for notices of
    // keyboard changes; a connection that never loaded them gets none.
    (void)XKeysymToKeycode(display_, XK_Shift_L);
  }
  // Reads what the server has sent without waiting, so a change another client made
  // just before counts for this key already.
  drain_events(QueuedAfterReading);
  const std::uint64_t now = owner_.keyboard_generation();
  if (keyboard_generation_ == now) return keyboard_;
  KeyboardMap map;
  XDisplayKeycodes(display_, &map.min, &map.max);
  KeySym* syms =
      XGetKeyboardMapping(display_, static_cast<KeyCode>(map.min), map.max - map.min + 1, &map.per);
  if (syms != nullptr) {
    map.syms.assign(syms, syms + static_cast<std::size_t>(map.max - map.min + 1) *
                                     static_cast<std::size_t>(map.per));
    XFree(syms);
  } else {
    map.per = 0;
  }
  keyboard_ = std::move(map);
  keyboard_generation_ = now;
  return keyboard_;
}

ConnectionOwner::Lease::Lease(ConnectionOwner* owner, std::unique_ptr<Connection> connection)
    : owner_(owner), connection_(std::move(connection)) {}

ConnectionOwner::Lease::~Lease() {
  if (connection_ != nullptr) owner_->give_back(std::move(connection_));
}

ConnectionOwner::ConnectionOwner(std::string display_name) : name_(std::move(display_name)) {}

// Every lease has ended by now: a lease lives inside one call of an object that
// holds the owner.
ConnectionOwner::~ConnectionOwner() {
  give_back_keys();
}

void ConnectionOwner::give_back_keys() {
  const auto lock = lock_spare_keys();
  if (spare_keys_.bound.empty()) return;
  if (auto c = lease()) give_back_spare_keys(*c, spare_keys_.bound);
  spare_keys_.bound.clear();
}

ConnectionOwner::Lease ConnectionOwner::lease() {
  {
    std::lock_guard lock(pool_mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      c->drain_events(QueuedAlready);
      return {this, std::move(c)};
    }
  }
  return {this, open()};
}

std::unique_ptr<Connection> ConnectionOwner::open() {
  ::Display* display = XOpenDisplay(name_.empty() ? nullptr : name_.c_str());
  if (display == nullptr) return nullptr;
  return std::unique_ptr<Connection>(new Connection(*this, display));
}

void ConnectionOwner::give_back(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(pool_mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace quillon::platform::x11
