/*
 * Starts Xvfb, and on request openbox, as child processes and points DISPLAY at the new server
 * until the XServer object is destroyed. start() stores the child pids and the old DISPLAY in the
 * object as it goes, so an early return on failure runs the destructor, which undoes what was done
 * so far. DISPLAY is set before openbox is spawned, because the child finds its server through the
 * inherited environment. A separate probe connection watches the window manager and is closed
 * before start() returns.
 */
#include "support/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace quillon::test {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartTimeout = std::chrono::seconds(15);

// Runs argv with stdout and stderr on /dev/null; keep_fd stays open in the child.
pid_t spawn(const std::vector<std::string>& argv, int keep_fd = -1) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the test program died between fork() and prctl(), the signal would never come; the changed
  // parent pid shows that, and the child leaves.
  if (getppid() != parent) _exit(127);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  // The pipe is created close-on-exec, so the write end survives execvp() only with that flag
  // cleared; the read end doesn't reach the new program.
  if (keep_fd >= 0) fcntl(keep_fd, F_SETFD, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// A server that doesn't end on SIGTERM within a few seconds is killed, so a stuck
// server costs a test some seconds instead of hanging it.
void stop(pid_t& pid) {
  // Negative ids and 0 address groups of processes in kill(), so the unset value -1 must not get
  // that far.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid = -1;
}

// Reads the display number Xvfb writes to the pipe, a line of digits.
Result<std::string> read_display_number(int fd, pid_t xvfb) {
  std::string text;
  const auto deadline = Clock::now() + kStartTimeout;
  while (text.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return fail("Xvfb did not report its display in time");
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      int status = 0;
      if (waitpid(xvfb, &status, WNOHANG) == xvfb) return fail("Xvfb exited at start");
      return fail("Xvfb closed its display pipe");
    }
    // A read may deliver part of the line, so pieces are gathered until the newline: "12" and then
    // "3\n" give "123".
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text.substr(0, text.find('\n'));
}

bool window_manager_announced(Display* display) {
  // True asks for an existing atom only: None means no client has named it yet, so no property can
  // carry it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool found = status == Success && data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

// openbox announces itself before it handles map requests, and a request that comes
// too early is dropped: map a probe window until the window manager maps it.
bool window_manager_maps(Display* display, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = StructureNotifyMask;
    const Window probe =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWEventMask, &attributes);
    XMapWindow(display, probe);
    XFlush(display);
    const auto retry = Clock::now() + std::chrono::milliseconds(200);
    bool mapped = false;
    while (!mapped && Clock::now() < retry) {
      while (!mapped && XPending(display) > 0) {
        XEvent e;
        XNextEvent(display, &e);
        mapped = e.type == MapNotify && e.xmap.window == probe;
      }
      if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(display, probe);
    // Waits until the server has handled the destruction and discards queued events, so the next
    // round starts with an empty queue.
    XSync(display, True);
    if (mapped) return true;
  }
  return false;
}

}  // namespace

Result<std::unique_ptr<XServer>> XServer::start(XServerOptions options) {
  std::unique_ptr<XServer> server(new XServer());
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return fail("pipe failed");
  server->xvfb_pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten",
                             "tcp", "-screen", "0", "1280x800x24"},
                            fds[1]);
  // While this process held the write end open, read() would never report the end of the pipe if
  // Xvfb died.
  close(fds[1]);
  auto number = read_display_number(fds[0], server->xvfb_pid_);
  close(fds[0]);
  if (!number) return std::move(number).take_error();
  server->name_ = ":" + *number;

  if (const char* old = std::getenv("DISPLAY")) {
    server->had_display_ = true;
    server->old_display_ = old;
  }
  setenv("DISPLAY", server->name_.c_str(), 1);

  Display* probe = XOpenDisplay(server->name_.c_str());
  if (probe == nullptr) return fail("cannot connect to Xvfb on " + server->name_);

  if (options.window_manager) {
    server->wm_pid_ = spawn({"openbox", "--sm-disable"});
    const auto deadline = Clock::now() + kStartTimeout;
    while (!window_manager_announced(probe)) {
      int status = 0;
      if (waitpid(server->wm_pid_, &status, WNOHANG) == server->wm_pid_) {
        // Already reaped above, so the destructor must not signal a number the system may have
        // given to another process.
        server->wm_pid_ = -1;
        XCloseDisplay(probe);
        return fail("openbox exited at start");
      }
      if (Clock::now() > deadline) {
        XCloseDisplay(probe);
        return fail("openbox did not announce itself in time");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!window_manager_maps(probe, deadline)) {
      XCloseDisplay(probe);
      return fail("openbox did not map a window in time");
    }
  }
  XCloseDisplay(probe);
  return server;
}

XServer::~XServer() {
  // openbox goes first, while the server it is connected to still runs.
  stop(wm_pid_);
  stop(xvfb_pid_);
  // start() sets the name before it touches DISPLAY, so an empty name means the environment was
  // left alone.
  if (name_.empty()) return;
  if (had_display_) {
    setenv("DISPLAY", old_display_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace quillon::test
