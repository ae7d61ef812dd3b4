// The platform headers come before Xlib's, whose macros (KeyPress, ...) they would
// meet otherwise.
#include "platform/x11/components.h"
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "platform/x11/keymap.h"
#include "platform/x11/post_message.h"
#include "platform/x11/process_names.h"
#include "platform/x11/window_properties.h"
// clang-format on

namespace quillon::platform::x11 {

namespace {

std::size_t copy_utf16(std::string_view utf8, std::span<char16_t> buffer) {
  if (buffer.empty()) return 0;
  // Invalid UTF-8 becomes U+FFFD on the way.
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(text.length()), buffer.size() - 1);
  std::copy_n(text.getBuffer(), n, buffer.begin());
  buffer[n] = 0;
  return n;
}

class X11Desktop final : public Desktop {
 public:
  explicit X11Desktop(std::shared_ptr<ConnectionOwner> owner) : owner_(std::move(owner)) {}

  // With a window manager its client list, which runs bottom to top; without one
  // the root's mapped children, which XQueryTree also gives bottom to top.
  std::vector<WindowHandle> top_level_windows() override {
    auto c = owner_->lease();
    if (!c) return {};
    ::Display* d = c->display();
    const Window root = DefaultRootWindow(d);
    std::vector<WindowHandle> out;
    if (auto list = read_cardinals(d, root, c->atoms().net_client_list_stacking, XA_WINDOW)) {
      out.assign(list->rbegin(), list->rend());
      return out;
    }
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, root, &root_return, &parent, &children, &count) == 0) return {};
    for (unsigned int i = count; i-- > 0;) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state != IsUnmapped &&
          a.c_class == InputOutput) {
        out.push_back(children[i]);
      }
    }
    if (children != nullptr) XFree(children);
    return out;
  }

  // Shown, minimised, or on another desktop: the window manager unmaps a window it
  // iconifies or that sits on a desktop not shown, but the user still has it open,
  // and posted steps still reach it. A withdrawn window has no such WM_STATE.
  bool is_visible(WindowHandle window) override {
    auto c = owner_->lease();
    if (!c || window == 0) return false;
    XWindowAttributes a;
    if (XGetWindowAttributes(c->display(), window, &a) == 0) return false;
    if (a.map_state == IsViewable) return true;
    const auto state =
        read_cardinals(c->display(), window, c->atoms().wm_state, c->atoms().wm_state);
    if (!state || state->empty()) return false;
    if (state->front() == IconicState) return true;
    return state->front() == NormalState && on_other_desktop(c->display(), window);
  }

  std::size_t window_text(WindowHandle window, std::span<char16_t> buffer) override {
    auto c = owner_->lease();
    if (!c || window == 0) return 0;
    return copy_utf16(
        read_caption(c->display(), window, c->atoms().net_wm_name, c->atoms().utf8_string), buffer);
  }

  // A pid is a local one only when the window's client runs here: the pid of a
  // window shown from another host names some unrelated process of this machine.
  std::uint32_t process_id(WindowHandle window) override {
    auto c = owner_->lease();
    if (!c || window == 0) return 0;
    if (auto machine = read_client_machine(c->display(), window);
        machine && !names_this_host(*machine)) {
      return 0;
    }
    auto pid = read_cardinals(c->display(), window, c->atoms().net_wm_pid, XA_CARDINAL);
    if (!pid || pid->empty()) return 0;
    return static_cast<std::uint32_t>(pid->front());
  }

  std::optional<std::size_t> process_base_name(std::uint32_t pid,
                                               std::span<char16_t> buffer) override {
    auto name = read_process_base_name(pid);
    if (!name) return std::nullopt;
    return copy_utf16(*name, buffer);
  }

  WindowHandle foreground_window() override {
    auto c = owner_->lease();
    if (!c) return 0;
    ::Display* d = c->display();
    const Window root = DefaultRootWindow(d);
    if (auto active = read_cardinals(d, root, c->atoms().net_active_window, XA_WINDOW)) {
      return active->empty() ? 0 : active->front();
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // The focus may sit on a child of a top-level window, or on a window of the
    // window manager's own that no list shows: only a listed window is in front.
    const auto listed = top_level_windows();
    while (focus != None && focus != PointerRoot && focus != root) {
      if (std::find(listed.begin(), listed.end(), focus) != listed.end()) return focus;
      Window root_return = 0;
      Window parent = 0;
      Window* children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(d, focus, &root_return, &parent, &children, &count) == 0) return 0;
      if (children != nullptr) XFree(children);
      focus = parent;
    }
    return 0;
  }

  bool post_message(WindowHandle window, std::uint32_t msg, std::uint64_t wparam,
                    std::int64_t lparam) override {
    auto c = owner_->lease();
    if (!c) return false;
    const bool sent = x11::post_message(*c, window, msg, wparam, lparam);
    // A flush is not enough: the run's next message may go out on another pooled
    // connection, and the server can take that one first.
    XSync(c->display(), False);
    return sent;
  }

  std::optional<Point> screen_to_client(WindowHandle window, Point screen) override {
    auto c = owner_->lease();
    if (!c) return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XTranslateCoordinates(c->display(), DefaultRootWindow(c->display()), window, screen.x,
                              screen.y, &x, &y, &child) == 0) {
      return std::nullopt;
    }
    return Point{x, y};
  }

  std::uint32_t map_virtual_key(std::uint32_t vk) override {
    auto c = owner_->lease();
    if (!c) return 0;
    return x11::map_virtual_key(c->display(), vk);
  }

 private:
  std::shared_ptr<ConnectionOwner> owner_;
};

}  // namespace

std::unique_ptr<Desktop> make_desktop(std::shared_ptr<ConnectionOwner> owner) {
  return std::make_unique<X11Desktop>(std::move(owner));
}

}  // namespace quillon::platform::x11
