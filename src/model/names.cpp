#include "model/types.h"

namespace quillon::model {

const char* action_kind_name(const ActionType& action) {
  return action_kind_name(action_kind(action));
}

const char* action_kind_name(ActionKind kind) {
  static constexpr const char* names[] = {"MouseMove", "MouseClick", "MouseDown",    "MouseUp",
                                          "Scroll",    "KeyPress",   "KeyDown",      "KeyUp",
                                          "TypeText",  "Delay",      "WaitForPixel", "WaitForImage",
                                          "LoopStart", "LoopEnd"};
  return names[static_cast<std::size_t>(kind)];
}

const char* mouse_button_name(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "Left";
    case MouseButton::Right:
      return "Right";
    case MouseButton::Middle:
      return "Middle";
  }
  return "Left";
}

const char* scroll_dir_name(ScrollDir dir) {
  switch (dir) {
    case ScrollDir::Up:
      return "Up";
    case ScrollDir::Down:
      return "Down";
    case ScrollDir::Left:
      return "Left";
    case ScrollDir::Right:
      return "Right";
  }
  return "Up";
}

}  // namespace quillon::model
