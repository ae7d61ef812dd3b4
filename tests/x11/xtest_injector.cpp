#include "xtest_injector.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <thread>

#include "platform/x11/x11_backend.h"
#include "support/x_server.h"

namespace quillon::test {

namespace {
KeyCode code_of(::Display* d, const std::string& keysym) {
  return XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
}
}  // namespace

Injector::Injector() : display_(XOpenDisplay(nullptr)) {}

Injector::~Injector() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

void Injector::move(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

void Injector::flood_moves(int count) {
  for (int i = 0; i < count; ++i) {
    XTestFakeMotionEvent(display_, -1, 10 + i % 1000, 10 + i % 700, CurrentTime);
  }
  XSync(display_, False);
}

void Injector::button(unsigned b, bool down) {
  XTestFakeButtonEvent(display_, b, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void Injector::click(unsigned b) {
  button(b, true);
  button(b, false);
}

void Injector::key(const std::string& keysym, bool down) {
  XTestFakeKeyEvent(display_, code_of(display_, keysym), down ? True : False, CurrentTime);
  XSync(display_, False);
}

void Injector::tap(const std::string& keysym) {
  key(keysym, true);
  key(keysym, false);
}

void Injector::grab_ctrl_shift(const std::string& keysym) {
  XGrabKey(display_, code_of(display_, keysym), ControlMask | ShiftMask,
           DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync);
  XSync(display_, False);
}

std::pair<int, int> Injector::pointer() {
  Window root = 0;
  Window child = 0;
  int x = 0;
  int y = 0;
  int wx = 0;
  int wy = 0;
  unsigned mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy, &mask);
  return {x, y};
}

std::string shared_x11_backend() {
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
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace quillon::test
