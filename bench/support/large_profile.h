#pragma once
// A profile of 100,000 steps of every kind (as many steps as two minutes of mouse input
// recorded at 1000 Hz), for the benchmarks of its readers, writers and save.

#include <cstddef>
#include <vector>

#include "model/json_write.h"
#include "model/types.h"

namespace quillon::bench {

inline model::MacroProfile large_profile() {
  using namespace model;  // NOLINT

  const std::vector<ActionType> kinds = {
      MouseMove{1920, -1080},
      MouseClick{640, 480, MouseButton::Left},
      MouseDown{10, 20, MouseButton::Right},
      MouseUp{10, 20, MouseButton::Right},
      Scroll{100, 200, ScrollDir::Down, 3},
      KeyPress{"Enter"},
      KeyDown{"Shift"},
      KeyUp{"Shift"},
      TypeText{"Hello, world \xe2\x80\x94 \"quoted\"\n"},
      Delay{250},
      WaitForPixel{300, 400, "#FFAA00", 5000},
      WaitForImage{"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk", 0.85F, 10000},
      LoopStart{10},
      LoopEnd{},
  };
  MacroProfile p;
  p.id = "0b6f2c1e-8d1a-4c7e-9b3f-2a5d6e7f8a9b";
  p.name = "Large";
  p.hotkey = "Ctrl+Shift+F5";
  p.loop_count = 1;
  p.created_at = 1767139200;
  p.updated_at = 1767139200;
  p.steps.reserve(100'000);
  for (std::size_t i = 0; i < 100'000; ++i) {
    p.steps.push_back(new_step_with_comment(kinds[i % kinds.size()], i % 7 == 0 ? "note" : ""));
  }
  return p;
}

}  // namespace quillon::bench
