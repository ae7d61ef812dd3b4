// quillon-test-window: a plain X window that reports, one JSON object a line on
// stdout, every event it receives, so an end-to-end test can see what the program
// delivered to another application.
//
//   quillon-test-window --caption TEXT [--x N] [--y N] [--width N] [--height N]
//                       [--color RRGGBB]
//
// The first line is {"type":"ready","window":ID,"x":X,"y":Y} once the window is
// mapped (X, Y: the screen position of its client area). Lines on stdin are
// commands: "activate" brings the window to the front and answers
// {"type":"activated"}. The window closes when stdin ends.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "support/test_window.h"

namespace quillon::e2e {

namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // An escape takes 6 characters and the terminating NUL, so 8 bytes are enough.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Turns an event into one JSON object without a line end. An empty string means the event type is
// not reported, and the main loop then prints nothing.
std::string describe(const XEvent& e) {
  // Leaves the object open, so that the caller can add the button before the closing brace; motion
  // events only add the brace.
  const auto pointer = [](const char* type, int x, int y, int x_root, int y_root, bool sent) {
    // The longest result, a ButtonRelease with four 11-character numbers, takes 116 characters, so
    // nothing is cut off.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "{\"type\":\"%s\",\"x\":%d,\"y\":%d,\"x_root\":%d,\"y_root\":%d,"
                  "\"send_event\":%s",
                  type, x, y, x_root, y_root, sent ? "true" : "false");
    return std::string(buffer);
  };
  switch (e.type) {
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& b = e.xbutton;
      return pointer(e.type == ButtonPress ? "ButtonPress" : "ButtonRelease", b.x, b.y, b.x_root,
                     b.y_root, b.send_event) +
             ",\"button\":" + std::to_string(b.button) + "}";
    }
    case MotionNotify: {
      const XMotionEvent& m = e.xmotion;
      return pointer("MotionNotify", m.x, m.y, m.x_root, m.y_root, m.send_event) + "}";
    }
    case KeyPress:
    case KeyRelease: {
      // Copied because XLookupKeysym takes a pointer to a non-const event.
      XKeyEvent k = e.xkey;
      // Index 0 is the key's unshifted symbol, so Shift with the A key reports "a", and the
      // modifier shows only in "state".
      const KeySym sym = XLookupKeysym(&k, 0);
      const char* name = sym == NoSymbol ? nullptr : XKeysymToString(sym);
      return std::string("{\"type\":\"") + (e.type == KeyPress ? "KeyPress" : "KeyRelease") +
             "\",\"keycode\":" + std::to_string(k.keycode) +
             ",\"keysym\":" + (name ? quoted(name) : "null") +
             ",\"state\":" + std::to_string(k.state) +
             ",\"send_event\":" + (k.send_event ? "true" : "false") + "}";
    }
    case FocusIn:
      return "{\"type\":\"FocusIn\"}";
    case FocusOut:
      return "{\"type\":\"FocusOut\"}";
    default:
      return "";
  }
}

struct Options {
  test::TestWindowOptions window;
  bool ok = true;
};

template <class T>
bool parse(std::string_view text, T& out, int base = 10) {
  // The whole text has to be a number: "12px" fails because parsing stops before its end, and an
  // empty text fails too. With base 16 a "0x" prefix is refused as well, since parsing stops at
  // the x.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc() && end == text.data() + text.size();
}

Options read_options(int argc, char** argv) {
  Options o;
  o.window.color = 0x3366AA;
  // Takes flag and value in pairs and stops at the first pair it cannot use. A last flag without a
  // value is not reached by the loop; the check after it finds that case.
  for (int i = 1; i + 1 < argc && o.ok; i += 2) {
    const std::string_view flag = argv[i];
    const std::string_view value = argv[i + 1];
    if (flag == "--caption") {
      o.window.caption = value;
    } else if (flag == "--x") {
      o.ok = parse(value, o.window.x);
    } else if (flag == "--y") {
      o.ok = parse(value, o.window.y);
    } else if (flag == "--width") {
      o.ok = parse(value, o.window.width);
    } else if (flag == "--height") {
      o.ok = parse(value, o.window.height);
    } else if (flag == "--color") {
      o.ok = parse(value, o.window.color, 16);
    } else {
      o.ok = false;
    }
  }
  // The program name and whole pairs make argc odd. With a lone "--caption" argc is 2, which is
  // refused.
  if (argc % 2 == 0) o.ok = false;
  return o;
}

void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  // Standard output to a pipe is buffered in blocks, so without the flush a test waiting for a
  // line might not see it until much later.
  std::fflush(stdout);
}

// Handles the commands read so far; false when stdin has ended.
bool read_commands(test::TestWindow& w, std::string& pending) {
  char buffer[256];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  // 0 is the end of the input and a negative result an error; both end the program.
  if (n <= 0) return false;
  pending.append(buffer, static_cast<std::size_t>(n));
  // One read may bring several commands or only part of one. Complete lines are handled in order,
  // and the rest stays in pending until a later read brings its newline.
  for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
    const std::string command = pending.substr(0, end);
    pending.erase(0, end + 1);
    if (command == "activate") {
      w.activate();
      say("{\"type\":\"activated\"}");
    } else {
      say("{\"type\":\"error\",\"text\":" + quoted("unknown command " + command) + "}");
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = read_options(argc, argv);
  if (!options.ok || options.window.caption.empty()) {
    std::fprintf(stderr,
                 "usage: quillon-test-window --caption TEXT [--x N] [--y N] [--width N] "
                 "[--height N] [--color RRGGBB]\n");
    return 2;
  }
  auto opened = test::TestWindow::open(options.window);
  if (!opened) {
    std::fprintf(stderr, "quillon-test-window: %s\n", opened.error().c_str());
    return 1;
  }
  // Refers into opened, which therefore has to live as long as the loop.
  test::TestWindow& w = **opened;
  const auto [x, y] = w.origin();
  say("{\"type\":\"ready\",\"window\":" + std::to_string(w.handle()) +
      ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}");

  std::string pending;
  for (;;) {
    // Pumping comes before poll because Xlib may already hold events it has read from the
    // connection, and the socket does not become readable for those. The timeout of 1000 ms below
    // bounds how long such an event can wait.
    w.pump();
    for (const XEvent& e : w.events()) {
      const std::string line = describe(e);
      if (!line.empty()) say(line);
    }
    // Without this the next round would print the same events again.
    w.clear_events();
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {ConnectionNumber(w.connection()), POLLIN, 0}};
    // A failed poll, for example one interrupted by a signal, leaves nothing to read from fds, so
    // the round starts over.
    if (poll(fds, 2, 1000) < 0) continue;
    // When the writer closes a pipe, poll may report only POLLHUP. Reading then returns 0, which
    // ends the loop; data still in the pipe is read first.
    if ((fds[0].revents & (POLLIN | POLLHUP)) != 0 && !read_commands(w, pending)) break;
  }
  return 0;
}

}  // namespace quillon::e2e

int main(int argc, char** argv) {
  return quillon::e2e::main(argc, argv);
}
