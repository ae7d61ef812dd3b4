#pragma once
// Synthetic system-wide input, one handle per step. Errors are texts.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <variant>

#include "base/result.h"
#include "platform/desktop.h"

namespace quillon::platform {

enum class Button { Left, Right, Middle };
enum class Direction { Press, Release, Click };
enum class Axis { Horizontal, Vertical };

// A key by virtual-key code, or by the character it types.
struct VirtualKey {
  std::uint32_t vk = 0;
};
struct CharKey {
  char32_t ch = 0;
};
using Key = std::variant<VirtualKey, CharKey>;

class Input {
 public:
  virtual ~Input() = default;
  virtual Result<void> move_mouse(std::int32_t x, std::int32_t y) = 0;  // absolute
  virtual Result<void> button(Button button, Direction direction) = 0;
  // Positive length turns down (vertical) or right (horizontal), one unit a notch.
  virtual Result<void> scroll(std::int32_t length, Axis axis) = 0;
  virtual Result<void> key(Key key, Direction direction) = 0;
  virtual Result<void> text(std::string_view utf8) = 0;
  virtual Result<Point> location() = 0;

  // Calls made of many events (a scroll of many notches, a text) ask stopped between
  // their events and, once it says so, end at once with success: the rest is left out.
  void stop_when(std::function<bool()> stopped) { stopped_ = std::move(stopped); }

 protected:
  bool stop_requested() const { return stopped_ && stopped_(); }

 private:
  std::function<bool()> stopped_;
};

}  // namespace quillon::platform
