#include "support/test_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

namespace quillon::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                            FocusChangeMask | ExposureMask | StructureNotifyMask;

bool window_manager_runs(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                     &format, &count, &after, &data);
  const bool found = data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

Result<std::unique_ptr<TestWindow>> TestWindow::open(const TestWindowOptions& options) {
  std::unique_ptr<TestWindow> w(new TestWindow());
  w->display_ = XOpenDisplay(nullptr);
  if (w->display_ == nullptr) return fail("cannot open the X display");
  Display* d = w->display_;
  const int screen = DefaultScreen(d);

  // The default visual here is 24-bit TrueColor: the pixel value is 0xRRGGBB.
  XSetWindowAttributes attributes{};
  attributes.background_pixel = options.color;
  attributes.event_mask = kEventMask;
  w->window_ = XCreateWindow(d, RootWindow(d, screen), options.x, options.y, options.width,
                             options.height, 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWBackPixel | CWEventMask, &attributes);

  XSizeHints hints{};
  hints.flags = USPosition | USSize | PPosition | PSize;
  hints.x = options.x;
  hints.y = options.y;
  hints.width = static_cast<int>(options.width);
  hints.height = static_cast<int>(options.height);
  XSetWMNormalHints(d, w->window_, &hints);

  XStoreName(d, w->window_, options.caption.c_str());
  if (options.utf8_name) {
    XChangeProperty(d, w->window_, XInternAtom(d, "_NET_WM_NAME", False),
                    XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(options.caption.data()),
                    static_cast<int>(options.caption.size()));
  }
  const pid_t pid = options.pid.value_or(getpid());
  if (pid != 0) {
    const long value = pid;
    XChangeProperty(d, w->window_, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
  }

  XMapWindow(d, w->window_);
  if (!w->wait_for([](const XEvent& e) { return e.type == MapNotify; }, std::chrono::seconds(10))) {
    return fail("the test window was not mapped");
  }
  XSync(d, False);
  return w;
}

TestWindow::~TestWindow() {
  if (display_ == nullptr) return;
  if (window_ != 0) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

void TestWindow::pump() {
  while (XPending(display_) > 0) {
    XEvent e;
    XNextEvent(display_, &e);
    events_.push_back(e);
  }
}

bool TestWindow::wait_for(const std::function<bool(const XEvent&)>& match,
                          std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::size_t checked = 0;
  for (;;) {
    XFlush(display_);
    pump();
    for (; checked < events_.size(); ++checked) {
      if (match(events_[checked])) return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::min<long>(left, 50)));
  }
}

void TestWindow::activate() {
  Display* d = display_;
  if (window_manager_runs(d)) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;  // from a pager: window managers honour it at once
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
  } else {
    XRaiseWindow(d, window_);
    XSetInputFocus(d, window_, RevertToParent, CurrentTime);
  }
  XSync(d, False);
}

std::pair<int, int> TestWindow::origin() const {
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y};
}

}  // namespace quillon::test
