#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/x11/components.h"
#include "platform/x11/event_ring.h"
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

// Room for a long burst. The reading thread waits for a free slot rather than drop an
// event, which only happens when the listening thread falls this far behind.
constexpr std::size_t kQueueSlots = std::size_t{1} << 16;

// What the thread that reads the RECORD connection shares with the listening thread.
struct RecordFeed {
  EventRing<RawEvent> queue{kQueueSlots};
  std::atomic<bool> started{false};   // the server began sending the context's data
  std::atomic<bool> finished{false};  // the reading thread is done
  std::atomic<bool> stopping{false};  // nothing more is wanted
  std::atomic<bool> listener_waiting{false};
  int wake_fd = -1;

  void wake() const {
    const std::uint64_t one = 1;
    (void)!write(wake_fd, &one, sizeof one);
  }
  // Writer side, after a push or a change of state.
  void wake_listener() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (listener_waiting.load(std::memory_order_relaxed) && listener_waiting.exchange(false)) {
      wake();
    }
  }
  // Listener side: sleeps until the reading thread has more, or for timeout_ms.
  void wait(int timeout_ms) {
    listener_waiting.store(true, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (queue.empty() && !finished.load()) {
      pollfd p{wake_fd, POLLIN, 0};
      (void)poll(&p, 1, timeout_ms);
    }
    listener_waiting.store(false);
    std::uint64_t count = 0;
    (void)!read(wake_fd, &count, sizeof count);
  }
};

// Called on the reading thread for every piece of recorded data: the event is only
// copied, so that the server never waits on this client.
void on_record(XPointer closure, XRecordInterceptData* data) {
  auto* feed = reinterpret_cast<RecordFeed*>(closure);
  if (data->category == XRecordStartOfData) {
    feed->started = true;
    feed->wake_listener();
  } else if (data->category == XRecordFromServer && data->data != nullptr &&
             data->data_len * 4 >= 32) {
    xEvent wire;
    std::memcpy(&wire, data->data, sizeof wire);
    const RawEvent raw{static_cast<std::uint8_t>(wire.u.u.type & 0x7F),
                       wire.u.u.detail,
                       static_cast<std::uint32_t>(wire.u.keyButtonPointer.time),
                       wire.u.keyButtonPointer.rootX,
                       wire.u.keyButtonPointer.rootY,
                       wire.u.keyButtonPointer.state};
    while (!feed->stopping.load(std::memory_order_relaxed) && !feed->queue.push(raw)) {
      feed->wake_listener();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    feed->wake_listener();
  }
  XRecordFreeData(data);
}

// The reading thread: XRecordEnableContext returns once the context is disabled.
void read_record(::Display* data, XRecordContext context, RecordFeed* feed) {
  (void)XRecordEnableContext(data, context, on_record, reinterpret_cast<XPointer>(feed));
  feed->finished = true;
  feed->wake_listener();
  feed->wake();
}

// Turns queued events into hook events on the listening thread. The server repeats a
// held key as a release and a press with one time stamp; the hook reports a repeat
// as another press only, so a release waits for what follows it.
class Delivery {
 public:
  Delivery(const HookListener::EventFn& on_event, const HookListener::StopFn& should_stop,
           const KeyTable& keys, const ServerClock& clock)
      : on_event_(on_event), should_stop_(should_stop), keys_(keys), clock_(clock) {}

  // Each returns true once the listener is to stop.
  bool take(const RawEvent& e) {
    if (held_) {
      const RawEvent release = *held_;
      held_.reset();
      const bool repeat =
          e.type == KeyPress && e.detail == release.detail && e.time == release.time;
      if (!repeat && deliver(release)) return true;
    }
    if (e.type == KeyRelease) {
      held_ = e;
      return false;
    }
    return deliver(e);
  }
  // Nothing came after a held release for a while: it was a real one.
  bool settle() {
    if (!held_) return should_stop_();
    const RawEvent release = *held_;
    held_.reset();
    return deliver(release);
  }

 private:
  bool deliver(const RawEvent& raw) {
    if (auto e = to_hook_event(raw, keys_, clock_)) on_event_(*e);
    return should_stop_();
  }

  const HookListener::EventFn& on_event_;
  const HookListener::StopFn& should_stop_;
  const KeyTable& keys_;
  const ServerClock& clock_;
  std::optional<RawEvent> held_;
};

void drain(RecordFeed& feed, Delivery& delivery) {
  std::array<RawEvent, 256> batch{};
  for (;;) {
    const std::size_t n = feed.queue.pop(batch);
    for (std::size_t i = 0; i < n; ++i) {
      if (delivery.take(batch[i])) return;
    }
    if (n > 0) continue;
    if (feed.finished.load() && feed.queue.empty()) {
      (void)delivery.settle();
      return;
    }
    feed.wait(10);
    if (feed.queue.empty() && delivery.settle()) return;
  }
}

// Opened through the backend's connection owner, which routes their errors and
// closes them with these.
struct Connections {
  std::unique_ptr<Connection> control_connection;
  std::unique_ptr<Connection> data_connection;
  ::Display* control = nullptr;
  ::Display* data = nullptr;
};

class WakeFd {
 public:
  WakeFd() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  ~WakeFd() {
    if (fd_ >= 0) close(fd_);
  }
  WakeFd(const WakeFd&) = delete;
  WakeFd& operator=(const WakeFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// An XRecord context on connections of its own. A thread of the listener's own reads
// the data connection and only queues what comes; the listening thread turns the
// queue into events, and disables the context on the control connection to stop.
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
    // Asked on both, so that the extension's state for the data connection is made
    // here and the reading thread only looks it up.
    if (XRecordQueryVersion(c.control, &major, &minor) == 0 ||
        XRecordQueryVersion(c.data, &major, &minor) == 0) {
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

    const WakeFd wake;
    if (wake.get() < 0) {
      XRecordFreeContext(c.control, context);
      XSync(c.control, False);
      return fail("cannot make an event descriptor");
    }
    RecordFeed feed;
    feed.wake_fd = wake.get();
    std::thread reader(read_record, c.data, context, &feed);
    // The disable has to reach the server after the enable, which the reading thread
    // sends, or the enable would never return: wait until the data has begun, or the
    // reading thread gave up.
    while (!feed.started.load() && !feed.finished.load()) feed.wait(10);
    Result<void> result;
    if (feed.started.load()) {
      Delivery delivery(on_event, should_stop, keys, clock);
      drain(feed, delivery);
      feed.stopping = true;
      XRecordDisableContext(c.control, context);
      XSync(c.control, False);
    } else {
      result = fail("cannot enable the RECORD context");
    }
    // What was recorded before the disable still reaches the reading thread, then the
    // end of the data; none of it is delivered any more.
    reader.join();
    XRecordFreeContext(c.control, context);
    XSync(c.control, False);
    return result;
  }

 private:
  std::shared_ptr<ConnectionOwner> owner_;
};

}  // namespace

std::unique_ptr<HookListener> make_hook_listener(std::shared_ptr<ConnectionOwner> owner) {
  return std::make_unique<RecordHookListener>(std::move(owner));
}

}  // namespace quillon::platform::x11
