#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "platform/x11/components.h"
#include "platform/x11/keymap.h"

namespace quillon::platform::x11 {

namespace {

// The lock modifiers a grab must not depend on: none, Caps Lock, Num Lock, both.
constexpr std::array<unsigned, 4> kLockVariants{0, LockMask, Mod2Mask, LockMask | Mod2Mask};
constexpr unsigned kComboMask = ControlMask | ShiftMask | Mod1Mask;

unsigned x_modifiers(std::uint32_t modifiers) {
  unsigned m = 0;
  if ((modifiers & kModAlt) != 0) m |= Mod1Mask;
  if ((modifiers & kModControl) != 0) m |= ControlMask;
  if ((modifiers & kModShift) != 0) m |= ShiftMask;
  return m;
}

struct Grab {
  KeyCode keycode = 0;
  unsigned modifiers = 0;  // X modifier mask
  bool repeat = false;     // whether a held combination fires again
  bool held = false;
};

// Hotkeys as passive key grabs on the root window, on a connection of this thread's
// own: the grabs belong to the connection, and their key events come to it.
class GrabHotkeyQueue final : public HotkeyQueue {
 public:
  GrabHotkeyQueue(std::shared_ptr<ConnectionOwner> owner, std::unique_ptr<Connection> connection)
      : owner_(std::move(owner)),
        connection_(std::move(connection)),
        display_(connection_->display()),
        root_(DefaultRootWindow(display_)),
        wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // A held key then repeats as presses without releases between them.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display_, True, &supported);
  }
  ~GrabHotkeyQueue() override {
    if (wake_fd_ >= 0) close(wake_fd_);
  }
  GrabHotkeyQueue(const GrabHotkeyQueue&) = delete;
  GrabHotkeyQueue& operator=(const GrabHotkeyQueue&) = delete;

  bool register_hotkey(std::uint32_t id, std::uint32_t modifiers, std::uint32_t vk) override {
    if (grabs_.contains(id)) return false;
    const KeySym sym = vk_to_keysym(vk);
    if (sym == NoSymbol) return false;
    const KeyCode keycode = XKeysymToKeycode(display_, sym);
    if (keycode == 0) return false;
    Grab grab{keycode, x_modifiers(modifiers), (modifiers & kModNoRepeat) == 0, false};
    // The same client grabbing a combination twice gets no error from the server.
    for (const auto& [other, g] : grabs_) {
      if (g.keycode == grab.keycode && g.modifiers == grab.modifiers) return false;
    }
    if (!grab_all(grab)) return false;
    grabs_.emplace(id, grab);
    return true;
  }

  bool unregister_hotkey(std::uint32_t id) override {
    const auto it = grabs_.find(id);
    if (it == grabs_.end()) return false;
    ungrab_all(it->second);
    grabs_.erase(it);
    XSync(display_, False);
    return true;
  }

  std::optional<std::uint32_t> take_message() override {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == KeyPress || event.type == KeyRelease) on_key(event.xkey);
    }
    if (pending_.empty()) return std::nullopt;
    const std::uint32_t id = pending_.front();
    pending_.pop_front();
    return id;
  }

  // The connection's socket and the wake-up counter together: key events and
  // commands each end the wait, and nothing else does. XPending first, because Xlib
  // may already hold read events that the socket no longer shows.
  void wait() override {
    if (!pending_.empty() || XPending(display_) > 0) return;
    std::array<pollfd, 2> fds{{{ConnectionNumber(display_), POLLIN, 0}, {wake_fd_, POLLIN, 0}}};
    // Without a counter (eventfd refused) commands are only seen on the next key
    // event, so poll the channel as often as the old loop did.
    const int timeout_ms = wake_fd_ >= 0 ? -1 : 10;
    const nfds_t count = wake_fd_ >= 0 ? 2 : 1;
    while (poll(fds.data(), count, timeout_ms) < 0 && errno == EINTR) {
    }
    if ((fds[1].revents & POLLIN) != 0) {
      std::uint64_t wakes = 0;
      (void)read(wake_fd_, &wakes, sizeof wakes);
    }
  }

  void wake() override {
    if (wake_fd_ < 0) return;
    const std::uint64_t one = 1;
    (void)write(wake_fd_, &one, sizeof one);
  }

 private:
  void on_key(const XKeyEvent& key) {
    const unsigned mods = key.state & kComboMask;
    for (auto& [id, grab] : grabs_) {
      if (grab.keycode != key.keycode) continue;
      if (key.type == KeyRelease) {
        grab.held = false;
        continue;
      }
      if (grab.modifiers != mods) continue;
      if (grab.held && !grab.repeat) continue;
      grab.held = true;
      pending_.push_back(id);
    }
  }

  // A refused grab (BadAccess: another client holds the combination) comes back as
  // an error on this connection, seen once the server has answered.
  bool grab_all(const Grab& grab) {
    XSync(display_, False);
    (void)connection_->take_error();
    for (const unsigned lock : kLockVariants) {
      XGrabKey(display_, grab.keycode, grab.modifiers | lock, root_, False, GrabModeAsync,
               GrabModeAsync);
    }
    XSync(display_, False);
    const bool refused = connection_->take_error() != 0;
    if (refused) {
      // Undo the variants that were granted; ungrabbing one not held is harmless.
      ungrab_all(grab);
      XSync(display_, False);
      (void)connection_->take_error();
    }
    return !refused;
  }

  void ungrab_all(const Grab& grab) {
    for (const unsigned lock : kLockVariants) {
      XUngrabKey(display_, grab.keycode, grab.modifiers | lock, root_);
    }
  }

  std::shared_ptr<ConnectionOwner> owner_;
  std::unique_ptr<Connection> connection_;
  ::Display* display_;
  Window root_;
  std::unordered_map<std::uint32_t, Grab> grabs_;
  std::deque<std::uint32_t> pending_;
  int wake_fd_;  // an eventfd; -1 when none could be made
};

}  // namespace

std::unique_ptr<HotkeyQueue> make_hotkey_queue(std::shared_ptr<ConnectionOwner> owner) {
  auto connection = owner->open();
  if (connection == nullptr) return nullptr;
  return std::make_unique<GrabHotkeyQueue>(std::move(owner), std::move(connection));
}

}  // namespace quillon::platform::x11
