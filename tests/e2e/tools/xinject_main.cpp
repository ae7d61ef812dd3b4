// quillon-xinject: makes real input on an X display through XTest, for the
// end-to-end tests, so that what reaches the program (its recorder among it) is
// what a user's hardware would produce.
//
//   quillon-xinject [-d DISPLAY] ACTION...
//
//   move X Y               pointer to screen position X, Y
//   down B | up B | click B   mouse button B (1 left, 2 middle, 3 right, 8, 9 sides)
//   key NAME | keydown NAME | keyup NAME   a key by its keysym name ("a", "F5", "Return")
//   wheel up|down|left|right N   N wheel notches (buttons 4 to 7)
//   wait MS                pause before the next action
//   pointer                print the pointer's screen position as "X Y"
//
// Each action is flushed with XSync before the next one starts, so the server has
// handled it (and passed it to any recording client) when the tool goes on.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quillon::e2e {

namespace {

std::optional<int> number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class Injector {
 public:
  explicit Injector(Display* d) : d_(d) {}

  // Runs the actions from args[i]; false (after a message) on the first bad one.
  bool run(const std::vector<std::string>& args, std::size_t i) {
    while (i < args.size()) {
      const std::string& verb = args[i++];
      // A missing argument reads as "", which no action accepts.
      const auto arg = [&](std::size_t k) -> std::string {
        return i + k < args.size() ? args[i + k] : std::string();
      };
      bool ok = false;
      std::size_t used = 0;
      if (verb == "move") {
        const auto x = number(arg(0));
        const auto y = number(arg(1));
        ok = x && y && move(*x, *y);
        used = 2;
      } else if (verb == "down" || verb == "up" || verb == "click") {
        const auto b = number(arg(0));
        ok = b && *b >= 1 && *b <= 9 && button(verb, static_cast<unsigned>(*b));
        used = 1;
      } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
        ok = key(verb, arg(0));
        used = 1;
      } else if (verb == "wheel") {
        const auto n = number(arg(1));
        ok = n && *n >= 0 && wheel(arg(0), *n);
        used = 2;
      } else if (verb == "wait") {
        const auto ms = number(arg(0));
        ok = ms && *ms >= 0;
        if (ok) std::this_thread::sleep_for(std::chrono::milliseconds(*ms));
        used = 1;
      } else if (verb == "pointer") {
        ok = print_pointer();
      }
      if (!ok) {
        std::fprintf(stderr, "quillon-xinject: bad action \"%s\"\n", verb.c_str());
        return false;
      }
      i += used;
    }
    return true;
  }

 private:
  bool move(int x, int y) {
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    return sync();
  }

  bool button(const std::string& verb, unsigned b) {
    if (verb != "up") XTestFakeButtonEvent(d_, b, True, CurrentTime);
    if (verb != "down") {
      // A click whose press and release reach the server in one request batch is
      // still two events to every client; the sync between them keeps it so for
      // clients that read slowly, too.
      if (verb == "click") sync();
      XTestFakeButtonEvent(d_, b, False, CurrentTime);
    }
    return sync();
  }

  bool key(const std::string& verb, const std::string& name) {
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) return false;
    const KeyCode code = XKeysymToKeycode(d_, sym);
    if (code == 0) return false;
    if (verb != "keyup") XTestFakeKeyEvent(d_, code, True, CurrentTime);
    if (verb != "keydown") {
      if (verb == "key") sync();
      XTestFakeKeyEvent(d_, code, False, CurrentTime);
    }
    return sync();
  }

  bool wheel(const std::string& dir, int n) {
    unsigned b = 0;
    if (dir == "up") b = 4;
    if (dir == "down") b = 5;
    if (dir == "left") b = 6;
    if (dir == "right") b = 7;
    if (b == 0) return false;
    for (int k = 0; k < n; ++k) {
      if (!button("click", b)) return false;
    }
    return true;
  }

  bool print_pointer() {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int wx = 0;
    int wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(d_, DefaultRootWindow(d_), &root, &child, &x, &y, &wx, &wy, &mask)) {
      return false;
    }
    std::printf("%d %d\n", x, y);
    std::fflush(stdout);
    return true;
  }

  bool sync() {
    XSync(d_, False);
    return true;
  }

  Display* d_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t first = 0;
  const char* display_name = nullptr;
  if (args.size() >= 2 && args[0] == "-d") {
    display_name = args[1].c_str();
    first = 2;
  }
  Display* d = XOpenDisplay(display_name);
  if (d == nullptr) {
    std::fprintf(stderr, "quillon-xinject: cannot open display %s\n",
                 display_name ? display_name : "(DISPLAY)");
    return 2;
  }
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(d, &event_base, &error_base, &major, &minor)) {
    std::fprintf(stderr, "quillon-xinject: the display has no XTest\n");
    XCloseDisplay(d);
    return 2;
  }
  const bool ok = Injector(d).run(args, first);
  XCloseDisplay(d);
  return ok ? 0 : 1;
}

}  // namespace quillon::e2e

int main(int argc, char** argv) {
  return quillon::e2e::main(argc, argv);
}
