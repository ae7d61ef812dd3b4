#pragma once
// System-wide low-level keyboard and mouse events, delivered on the listening thread.
// Events are only observed: the user's input goes on to its window unchanged.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/result.h"
#include "platform/desktop.h"

namespace quillon::platform {

struct HookEvent {
  // Named apart from the X event macros (KeyPress, ...).
  enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, Move, Wheel };
  // Other: a button beyond the three (the side buttons).
  enum class Button { Left, Right, Middle, Other };

  Kind kind = Kind::Move;
  std::uint32_t vk = 0;          // keys: the virtual-key code, sided for modifiers
  Button button = Button::Left;  // buttons
  double x = 0;                  // pointer move: the new position, screen coordinates
  double y = 0;
  std::int32_t wheel_x = 0;  // wheel: whole notches, positive to the right
  std::int32_t wheel_y = 0;  // wheel: whole notches, positive away from the user
  // When the event happened, on the steady clock, from platforms that hand events
  // over later than they happen; without it, the moment of the call counts.
  std::optional<std::chrono::steady_clock::time_point> at;
  // Buttons and wheel: where the pointer was, from the same platforms; without it,
  // the pointer's position at the moment of the call counts.
  std::optional<Point> position;
};

class HookListener {
 public:
  using EventFn = std::function<void(const HookEvent&)>;
  using StopFn = std::function<bool()>;

  virtual ~HookListener() = default;
  // Blocks, calling on_event for every event on this thread, until should_stop says
  // so; should_stop is asked at least every 10 ms and after every event. Fails at
  // once when the hooks can't be installed. One listen per listener.
  virtual Result<void> listen(const EventFn& on_event, const StopFn& should_stop) = 0;
};

}  // namespace quillon::platform
