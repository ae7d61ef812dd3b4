#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>
#include <poll.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/x11/components.h"
#include "platform/x11/keymap.h"

namespace quillon::platform::x11 {

namespace {

// One device event as RECORD hands it over, copied out of the wire format.
struct RawEvent {
  std::uint8_t type;
  std::uint8_t detail;  // keycode or button
  std::uint32_t time;
  std::int16_t root_x;
  std::int16_t root_y;
  std::uint16_t state;  // modifiers and buttons held
};

struct Batch {
  std::vector<RawEvent> events;
  bool ended = false;
};

void on_record(XPointer closure, XRecordInterceptData* data) {
  auto* batch = reinterpret_cast<Batch*>(closure);
  if (data->category == XRecordEndOfData) batch->ended = true;
  if (data->category == XRecordFromServer && data->data != nullptr && data->data_len * 4 >= 32) {
    xEvent wire;
    std::memcpy(&wire, data->data, sizeof wire);
    batch->events.push_back({static_cast<std::uint8_t>(wire.u.u.type & 0x7F), wire.u.u.detail,
                             static_cast<std::uint32_t>(wire.u.keyButtonPointer.time),
                             wire.u.keyButtonPointer.rootX, wire.u.keyButtonPointer.rootY,
                             wire.u.keyButtonPointer.state});
  }
  XRecordFreeData(data);
}

// The virtual key of every keycode, from its unshifted keysym; keypad keys have a
// second one for while Num Lock is on (their digits and decimal point).
struct KeyTable {
  std::array<std::uint32_t, 256> plain{};
  std::array<std::uint32_t, 256> num_lock{};
  unsigned num_lock_mask = 0;

  std::uint32_t vk(std::uint8_t keycode, unsigned state) const {
    return (state & num_lock_mask) != 0 ? num_lock[keycode] : plain[keycode];
  }
};

KeyTable key_table(::Display* display) {
  KeyTable table;
  table.num_lock_mask = XkbKeysymToModifiers(display, XK_Num_Lock);
  int min_code = 0;
  int max_code = 0;
  XDisplayKeycodes(display, &min_code, &max_code);
  for (int code = min_code; code <= max_code && code < 256; ++code) {
    const auto keycode = static_cast<KeyCode>(code);
    const KeySym sym = XkbKeycodeToKeysym(display, keycode, 0, 0);
    const std::uint32_t vk = sym == NoSymbol ? 0 : keysym_to_vk(sym);
    const auto i = static_cast<std::size_t>(code);
    table.plain[i] = vk;
    table.num_lock[i] = vk;
    const KeySym second = XkbKeycodeToKeysym(display, keycode, 0, 1);
    if ((second >= XK_KP_0 && second <= XK_KP_9) || second == XK_KP_Decimal) {
      table.num_lock[i] = keysym_to_vk(second);
    }
  }
  return table;
}

// The server's clock (milliseconds, wrapping at 2^32) read against the steady clock:
// recorded data reaches the listener only when the server flushes it, sometimes much
// later than the input happened, so gaps are taken from the events' own times.
struct ServerClock {
  std::uint32_t server_ms = 0;
  std::chrono::steady_clock::time_point steady;

  std::chrono::steady_clock::time_point at(std::uint32_t time) const {
    // Differences modulo 2^32 keep working across the wrap; events are never much
    // older than the reading.
    const auto since = static_cast<std::int32_t>(time - server_ms);
    return steady + std::chrono::milliseconds(since);
  }
};

// A property change on a window of our own comes back with the server's time.
ServerClock read_server_clock(::Display* display) {
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, PropertyChangeMask);
  const Atom atom = XInternAtom(display, "_QUILLON_TIME", False);
  const unsigned char nothing = 0;
  XChangeProperty(display, window, atom, XA_INTEGER, 8, PropModeReplace, &nothing, 0);
  XEvent event;
  XWindowEvent(display, window, PropertyChangeMask, &event);
  ServerClock clock{static_cast<std::uint32_t>(event.xproperty.time),
                    std::chrono::steady_clock::now()};
  XDestroyWindow(display, window);
  XSync(display, False);
  return clock;
}

std::optional<HookEvent> to_hook_event(const RawEvent& raw, const KeyTable& keys,
                                       const ServerClock& clock) {
  HookEvent e;
  e.at = clock.at(raw.time);
  switch (raw.type) {
    case KeyPress:
    case KeyRelease:
      e.kind = raw.type == KeyPress ? HookEvent::Kind::KeyDown : HookEvent::Kind::KeyUp;
      e.vk = keys.vk(raw.detail, raw.state);
      return e;
    case ButtonPress:
    case ButtonRelease:
      // Buttons 4 to 7 are the wheel's notches, up, down, left and right; their
      // releases carry nothing more.
      e.position = Point{raw.root_x, raw.root_y};
      if (raw.detail >= 4 && raw.detail <= 7) {
        if (raw.type == ButtonRelease) return std::nullopt;
        e.kind = HookEvent::Kind::Wheel;
        e.wheel_y = raw.detail == 4 ? 1 : raw.detail == 5 ? -1 : 0;
        e.wheel_x = raw.detail == 7 ? 1 : raw.detail == 6 ? -1 : 0;
        return e;
      }
      e.kind = raw.type == ButtonPress ? HookEvent::Kind::ButtonDown : HookEvent::Kind::ButtonUp;
      e.button = raw.detail == 1   ? HookEvent::Button::Left
                 : raw.detail == 2 ? HookEvent::Button::Middle
                 : raw.detail == 3 ? HookEvent::Button::Right
                                   : HookEvent::Button::Other;
      return e;
    case MotionNotify:
      e.kind = HookEvent::Kind::Move;
      e.x = raw.root_x;
      e.y = raw.root_y;
      return e;
    default:
      return std::nullopt;
  }
}

// The server repeats a held key as a release and a press with one time stamp; the
// hook reports a repeat as another press only, as a held key's presses.
bool is_repeat_release(const std::vector<RawEvent>& events, std::size_t i) {
  if (events[i].type != KeyRelease || i + 1 >= events.size()) return false;
  const RawEvent& next = events[i + 1];
  return next.type == KeyPress && next.detail == events[i].detail && next.time == events[i].time;
}

void wait_readable(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  (void)poll(&p, 1, timeout_ms);
}

// Opened through the backend's connection owner, which routes their errors and
// closes them with these.
struct Connections {
  std::unique_ptr<Connection> control_connection;
  std::unique_ptr<Connection> data_connection;
  ::Display* control = nullptr;
  ::Display* data = nullptr;
};

// An XRecord context on connections of its own. Only the listening thread touches
// them: a stop is noticed by polling, and the context is disabled from here.
class RecordHookListener final : public HookListener {
 public:
  explicit RecordHookListener(std::shared_ptr<ConnectionOwner> owner) : owner_(std::move(owner)) {}

  Result<void> listen(const EventFn& on_event, const StopFn& should_stop) override {
    Connections c;
    c.control_connection = owner_->open();
    c.data_connection = owner_->open();
    if (c.control_connection == nullptr || c.data_connection == nullptr) {
      return fail("cannot open the X display");
    }
    c.control = c.control_connection->display();
    c.data = c.data_connection->display();
    int major = 0;
    int minor = 0;
    if (XRecordQueryVersion(c.control, &major, &minor) == 0) {
      return fail("the X server has no RECORD extension");
    }
    const auto keys = key_table(c.control);
    const ServerClock clock = read_server_clock(c.control);

    XRecordRange* range = XRecordAllocRange();
    if (range == nullptr) return fail("cannot allocate a RECORD range");
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    const XRecordContext context = XRecordCreateContext(c.control, 0, &clients, 1, &range, 1);
    XFree(range);
    if (context == 0) return fail("cannot create a RECORD context");
    XSync(c.control, False);

    Batch batch;
    if (XRecordEnableContextAsync(c.data, context, on_record, reinterpret_cast<XPointer>(&batch)) ==
        0) {
      XRecordFreeContext(c.control, context);
      return fail("cannot enable the RECORD context");
    }
    const int fd = ConnectionNumber(c.data);
    bool stopping = false;
    while (!stopping) {
      XRecordProcessReplies(c.data);
      std::vector<RawEvent> events;
      events.swap(batch.events);
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (is_repeat_release(events, i)) continue;
        if (auto e = to_hook_event(events[i], keys, clock)) on_event(*e);
        if (should_stop()) {
          stopping = true;
          break;
        }
      }
      if (stopping || batch.ended || should_stop()) break;
      wait_readable(fd, 10);
    }

    XRecordDisableContext(c.control, context);
    XSync(c.control, False);
    // The data connection still receives what was recorded before the disable, then
    // the end of the data; nothing of it reaches the callback any more.
    for (int waits = 0; !batch.ended && waits < 100; ++waits) {
      XRecordProcessReplies(c.data);
      batch.events.clear();
      if (!batch.ended) wait_readable(fd, 10);
    }
    XRecordFreeContext(c.control, context);
    XSync(c.control, False);
    return {};
  }

 private:
  std::shared_ptr<ConnectionOwner> owner_;
};

}  // namespace

std::unique_ptr<HookListener> make_hook_listener(std::shared_ptr<ConnectionOwner> owner) {
  return std::make_unique<RecordHookListener>(std::move(owner));
}

}  // namespace quillon::platform::x11
