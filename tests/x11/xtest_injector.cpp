/*
 * Each injection call queues fake XTest requests on the injector's own Xlib connection, then XSync
 * waits until the server has processed them. Recorders and grabs on other connections therefore
 * meet the input as server events, not as calls within the process. A connection that failed to
 * open leaves a null display, which ok() reports; callers must check it before injecting anything.
 * The shared backend and the polling helper serve tests that wait for such input to come back.
 */
#include "xtest_injector.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <thread>

#include "platform/x11/x11_backend.h"
#include "support/x_server.h"

namespace quillon::test {

namespace {
KeyCode code_of(::Display* d, const std::string& keysym) {
  // An unknown name or a keysym absent from the layout gives keycode 0. Modifiers are not derived:
  // "A" and "a" yield the same key.
  return XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
}
}  // namespace

struct Injector::Connection {
  ::Display* display = XOpenDisplay(nullptr);
  // libXext's list of displays per extension is shared by the whole process and, with
  // no XInitThreads, unguarded: a first XTest call here while a recording thread makes
  // its first RECORD call on its own connections can corrupt it. So the extension is
  // set up now, before a test starts any thread.
  Connection() {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display != nullptr) (void)XTestQueryExtension(display, &event, &error, &major, &minor);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (display != nullptr) XCloseDisplay(display);
  }
};

Injector::Injector() : connection_(std::make_unique<Connection>()) {}

// Defaulted here because unique_ptr needs the complete Connection to delete it.
Injector::~Injector() = default;

bool Injector::ok() const {
  return connection_->display != nullptr;
}

void Injector::move(int x, int y) {
  ::Display* d = connection_->display;
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XSync(d, False);
}

void Injector::flood_moves(int count) {
  ::Display* d = connection_->display;
  for (int i = 0; i < count; ++i) {
    // Neighbouring moves always differ, so none is a move to the same spot: i = 999 gives (1009,
    // 309), i = 1000 gives (10, 310). The flood test recomputes this formula, so change both
    // together.
    XTestFakeMotionEvent(d, -1, 10 + i % 1000, 10 + i % 700, CurrentTime);
  }
  XSync(d, False);
}

void Injector::button(unsigned b, bool down) {
  ::Display* d = connection_->display;
  XTestFakeButtonEvent(d, b, down ? True : False, CurrentTime);
  XSync(d, False);
}

void Injector::click(unsigned b) {
  button(b, true);
  button(b, false);
}

void Injector::key(const std::string& keysym, bool down) {
  ::Display* d = connection_->display;
  XTestFakeKeyEvent(d, code_of(d, keysym), down ? True : False, CurrentTime);
  XSync(d, False);
}

void Injector::tap(const std::string& keysym) {
  key(keysym, true);
  key(keysym, false);
}

void Injector::grab_ctrl_shift(const std::string& keysym) {
  ::Display* d = connection_->display;
  // The modifiers must match exactly, so an active Num Lock keeps the grab from firing.
  XGrabKey(d, code_of(d, keysym), ControlMask | ShiftMask, DefaultRootWindow(d), False,
           GrabModeAsync, GrabModeAsync);
  XSync(d, False);
}

std::pair<int, int> Injector::pointer() {
  ::Display* d = connection_->display;
  Window root = 0;
  Window child = 0;
  int x = 0;
  int y = 0;
  int wx = 0;
  int wy = 0;
  unsigned mask = 0;
  XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask);
  return {x, y};
}

std::string shared_x11_backend() {
  // The static initialiser runs once, so a failed start is remembered and not retried.
  static const std::string error = [] {
    auto server = XServer::start();
    if (!server) return server.error();
    (void)std::move(server).value().release();
    platform::install_backend(platform::x11::make_backend());
    return std::string();
  }();
  return error;
}

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the deadline, so even a zero timeout checks it once.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace quillon::test
