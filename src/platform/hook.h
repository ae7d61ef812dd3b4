#pragma once
// System-wide low-level keyboard and mouse events, delivered on the listening thread.

#include <cstdint>
#include <functional>

#include "base/result.h"
#include "platform/input.h"

namespace quillon::platform {

struct HookEvent {
  enum class Kind { KeyPress, KeyRelease, ButtonPress, ButtonRelease, MouseMove, Wheel };
  Kind kind = Kind::MouseMove;
  std::uint32_t vk = 0;            // keys: the virtual-key code
  Button button = Button::Left;    // buttons
  bool side_button = false;        // buttons beyond the three (X1, X2)
  double x = 0;                    // mouse move: the new position
  double y = 0;
  double delta_x = 0;              // wheel: notches, positive right
  double delta_y = 0;              // wheel: notches, positive up
};

class HookListener {
 public:
  virtual ~HookListener() = default;
  // Blocks, calling on_event for every event on this thread, until stop().
  // Fails at once when the hooks can't be installed.
  virtual Result<void> listen(std::function<void(const HookEvent&)> on_event) = 0;
  // From any thread; listen() returns soon after.
  virtual void stop() = 0;
};

}  // namespace quillon::platform
