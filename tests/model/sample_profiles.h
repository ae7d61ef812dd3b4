/*
 * Builds the profiles that the model tests write and read back, and prints records for failed
 * checks through the JSON writers. The printers stand in the namespace of the model types, where
 * googletest finds them by argument-dependent lookup. Since they use the writers under test, a
 * broken writer also garbles the failure messages.
 */
#pragma once
// Profiles for the writer and reader tests: every kind of action, texts with escapes
// and non-ASCII, integers at their limits.

#include <cstdint>
#include <limits>
#include <ostream>

#include "model/json_write.h"
#include "model/types.h"

namespace quillon::model {

// Failure messages show records in their compact JSON form.
inline void PrintTo(const MacroProfile& p, std::ostream* os) {
  *os << profile_to_json(p);
}
inline void PrintTo(const MacroStep& s, std::ostream* os) {
  *os << step_list_to_json({s});
}
// The action is wrapped in an enabled step with an empty id and comment, so what is printed is a
// list holding that one step.
inline void PrintTo(const ActionType& a, std::ostream* os) {
  *os << step_list_to_json({MacroStep{"", a, true, ""}});
}

}  // namespace quillon::model

namespace quillon::model::testing {

inline MacroStep step(const char* id, ActionType action, bool enabled = true,
                      const char* comment = "") {
  return MacroStep{id, std::move(action), enabled, comment};
}

// Only the id and the name are set; all other fields keep the defaults of the type, which makes
// this the base for profiles that vary a few fields.
inline MacroProfile empty_profile() {
  MacroProfile p;
  p.id = "p1";
  p.name = "Empty";
  return p;
}

// Together the steps use all three mouse buttons and all four scroll directions. The largest
// 64-bit value stands in several fields because a double can't hold it: a number that passed
// through one would come back changed. In the escaped texts a hex escape swallows every hex digit
// that follows it, so the next character must not be 0-9 or a-f.
inline MacroProfile every_kind_profile() {
  constexpr auto i32_min = std::numeric_limits<std::int32_t>::min();
  constexpr auto i32_max = std::numeric_limits<std::int32_t>::max();
  constexpr auto u32_max = std::numeric_limits<std::uint32_t>::max();
  constexpr auto u64_max = std::numeric_limits<std::uint64_t>::max();
  MacroProfile p;
  p.id = "0b6f2c1e-8d1a-4c7e-9b3f-2a5d6e7f8a9b";
  p.name = "All \"kinds\" \xe2\x80\x94 \xc3\xa9t\xc3\xa9";
  p.hotkey = "Ctrl+Shift+K";
  p.target_window = "";
  p.background_mode = true;
  p.steps = {
      step("s0", MouseMove{i32_min, i32_max}),
      step("s1", MouseClick{-5, 7, MouseButton::Left}, false, "q\" b\\ t\t n\n u\x01 \xe2\x80\x94"),
      step("s2", MouseDown{0, 0, MouseButton::Right}),
      step("s3", MouseUp{1, 2, MouseButton::Middle}),
      step("s4", Scroll{3, 4, ScrollDir::Left, -3}),
      step("s5", KeyPress{"Enter"}),
      step("s6", KeyDown{"Shift"}),
      step("s7", KeyUp{""}),
      step("s8", TypeText{"h\xc3\xa9llo \xf0\x9f\x98\x80 / \r\f\b"}),
      step("s9", Delay{u64_max}),
      step("s10", WaitForPixel{-1, -2, "#FFAA00", 0}),
      step("s11", WaitForImage{"iVBORw0KGgo=", 0.8F, u64_max}),
      step("s12", LoopStart{u32_max}),
      step("s13", LoopEnd{}),
      step("s14", Scroll{0, 0, ScrollDir::Up, 0}),
      step("s15", Scroll{0, 0, ScrollDir::Down, 1}),
      step("s16", Scroll{0, 0, ScrollDir::Right, 2}),
  };
  p.loop_count = u32_max;
  p.created_at = 0;
  p.updated_at = u64_max;
  p.humanization = HumanizationSettings{true, u32_max, 35, true, u64_max};
  return p;
}

}  // namespace quillon::model::testing
