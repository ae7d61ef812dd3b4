#pragma once
// The macro model: profiles, steps, actions and humanization settings. Plain values;
// copying a profile copies everything in it.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillon::model {

enum class MouseButton { Left, Right, Middle };
enum class ScrollDir { Up, Down, Left, Right };

struct MouseMove {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const MouseMove&) const = default;
};
struct MouseClick {
  std::int32_t x = 0;
  std::int32_t y = 0;
  MouseButton button = MouseButton::Left;
  bool operator==(const MouseClick&) const = default;
};
struct MouseDown {
  std::int32_t x = 0;
  std::int32_t y = 0;
  MouseButton button = MouseButton::Left;
  bool operator==(const MouseDown&) const = default;
};
struct MouseUp {
  std::int32_t x = 0;
  std::int32_t y = 0;
  MouseButton button = MouseButton::Left;
  bool operator==(const MouseUp&) const = default;
};
struct Scroll {
  std::int32_t x = 0;
  std::int32_t y = 0;
  ScrollDir direction = ScrollDir::Down;
  std::int32_t amount = 0;
  bool operator==(const Scroll&) const = default;
};
struct KeyPress {
  std::string key;
  bool operator==(const KeyPress&) const = default;
};
struct KeyDown {
  std::string key;
  bool operator==(const KeyDown&) const = default;
};
struct KeyUp {
  std::string key;
  bool operator==(const KeyUp&) const = default;
};
struct TypeText {
  std::string text;
  bool operator==(const TypeText&) const = default;
};
struct Delay {
  std::uint64_t ms = 0;
  bool operator==(const Delay&) const = default;
};
struct WaitForPixel {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string color;
  std::uint64_t timeout_ms = 0;
  bool operator==(const WaitForPixel&) const = default;
};
struct WaitForImage {
  std::string template_b64;
  float confidence = 0.0F;
  std::uint64_t timeout_ms = 0;
  bool operator==(const WaitForImage&) const = default;
};
struct LoopStart {
  std::uint32_t count = 0;
  bool operator==(const LoopStart&) const = default;
};
struct LoopEnd {
  bool operator==(const LoopEnd&) const = default;
};

// The variant's index is the kind's number (MouseMove 0 ... LoopEnd 13).
using ActionType =
    std::variant<MouseMove, MouseClick, MouseDown, MouseUp, Scroll, KeyPress, KeyDown, KeyUp,
                 TypeText, Delay, WaitForPixel, WaitForImage, LoopStart, LoopEnd>;

struct MacroStep {
  std::string id;
  ActionType action;
  bool enabled = true;
  std::string comment;
  bool operator==(const MacroStep&) const = default;
};

struct HumanizationSettings {
  bool enabled = false;
  std::uint32_t click_jitter_px = 0;
  std::uint32_t delay_variance_pct = 0;
  bool bezier_movement = false;
  std::uint64_t move_speed_ms = 0;
  bool operator==(const HumanizationSettings&) const = default;
};

struct MacroProfile {
  std::string id;
  std::string name;
  std::optional<std::string> hotkey;
  std::optional<std::string> target_window;
  bool background_mode = false;
  std::vector<MacroStep> steps;
  std::uint32_t loop_count = 0;
  std::uint64_t created_at = 0;
  std::uint64_t updated_at = 0;
  HumanizationSettings humanization;
  bool operator==(const MacroProfile&) const = default;
};

// The kinds of ActionType in declaration order; a kind's number is its variant index.
enum class ActionKind : std::uint8_t {
  MouseMove,
  MouseClick,
  MouseDown,
  MouseUp,
  Scroll,
  KeyPress,
  KeyDown,
  KeyUp,
  TypeText,
  Delay,
  WaitForPixel,
  WaitForImage,
  LoopStart,
  LoopEnd
};
inline constexpr std::size_t kActionKindCount = 14;

inline ActionKind action_kind(const ActionType& action) {
  return static_cast<ActionKind>(action.index());
}

// The kind's name as written in JSON ("MouseMove", ...).
const char* action_kind_name(const ActionType& action);
const char* action_kind_name(ActionKind kind);
const char* mouse_button_name(MouseButton button);
const char* scroll_dir_name(ScrollDir dir);

}  // namespace quillon::model
