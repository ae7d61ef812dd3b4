/*
 * Tallies device events by kind, as the server reports them, and hands out the growth between
 * calls. start() sets up the recording and leaves a reader thread blocked in it, on_data() adds to
 * the atomic totals on that thread, and take() compares them with the totals it saw last.
 */
#include "input/server_counter.h"

#include <chrono>

namespace quillon::bench {

bool ServerCounter::start() {
  // XRecordEnableContext holds its connection until recording is disabled, so control requests
  // need a second one.
  control_ = XOpenDisplay(nullptr);
  data_ = XOpenDisplay(nullptr);
  if (control_ == nullptr || data_ == nullptr) return false;
  int major = 0;
  int minor = 0;
  if (XRecordQueryVersion(control_, &major, &minor) == 0) return false;
  XRecordRange* range = XRecordAllocRange();
  if (range == nullptr) return false;
  // Core event codes run from KeyPress (2) to MotionNotify (6), so the range also takes in
  // KeyRelease and both button events.
  range->device_events.first = KeyPress;
  range->device_events.last = MotionNotify;
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
  XFree(range);
  if (context_ == 0) return false;
  // The context must exist on the server before the other connection names it.
  XSync(control_, False);
  reader_ = std::thread(
      [this] { XRecordEnableContext(data_, context_, on_data, reinterpret_cast<XPointer>(this)); });
  return true;
}

ServerCounter::~ServerCounter() {
  if (reader_.joinable()) {
    // Disabling makes the reader's blocking call return; without it join() would wait forever.
    XRecordDisableContext(control_, context_);
    XSync(control_, False);
    reader_.join();
  }
  if (context_ != 0) XRecordFreeContext(control_, context_);
  if (data_ != nullptr) XCloseDisplay(data_);
  if (control_ != nullptr) XCloseDisplay(control_);
}

void ServerCounter::on_data(XPointer self, XRecordInterceptData* data) {
  auto* counter = reinterpret_cast<ServerCounter*>(self);
  if (data->category == XRecordFromServer && data->data_len > 0) {
    // The top bit of the type byte marks events from SendEvent; the mask drops it.
    switch (data->data[0] & 0x7F) {
      case MotionNotify:
        counter->motions_.fetch_add(1);
        break;
      case ButtonPress:
      case ButtonRelease:
        counter->buttons_.fetch_add(1);
        break;
      case KeyPress:
      case KeyRelease:
        counter->keys_.fetch_add(1);
        break;
      default:
        break;
    }
  }
  XRecordFreeData(data);
}

ServerCounter::Counts ServerCounter::take() {
  // The server sends recorded data when it flushes; a round trip makes it, and the
  // reader may still be taking it in, so wait until the counts stand still.
  std::uint64_t last = ~std::uint64_t{0};
  // The first pass can't match the all-ones start value, so there are at least two passes, about
  // 40 ms.
  for (;;) {
    XSync(control_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint64_t now = motions_.load() + buttons_.load() + keys_.load();
    if (now == last) break;
    last = now;
  }
  const Counts all{motions_.load(), buttons_.load(), keys_.load()};
  // Totals are never reset: 500 seen before and 800 now gives 300.
  const Counts since{all.motions - taken_.motions, all.buttons - taken_.buttons,
                     all.keys - taken_.keys};
  taken_ = all;
  return since;
}

}  // namespace quillon::bench
