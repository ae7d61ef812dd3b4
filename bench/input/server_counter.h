#pragma once
// Counts the input events the X server applied, whoever sent them: an XRecord
// context on device events, read on a thread of its own.

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace quillon::bench {

class ServerCounter {
 public:
  struct Counts {
    std::uint64_t motions = 0;
    std::uint64_t buttons = 0;  // presses and releases
    std::uint64_t keys = 0;     // presses and releases
  };

  // False when the server has no RECORD extension or can't be reached.
  bool start();
  ~ServerCounter();

  // What was applied since the last call; waits until the server has sent all it
  // recorded of what came before.
  Counts take();

 private:
  static void on_data(XPointer self, XRecordInterceptData* data);

  ::Display* control_ = nullptr;
  ::Display* data_ = nullptr;
  XRecordContext context_ = 0;
  std::thread reader_;
  std::atomic<std::uint64_t> motions_{0};
  std::atomic<std::uint64_t> buttons_{0};
  std::atomic<std::uint64_t> keys_{0};
  Counts taken_;
};

}  // namespace quillon::bench
