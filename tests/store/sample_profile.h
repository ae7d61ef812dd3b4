#pragma once

#include <cstddef>
#include <string>

#include "model/types.h"

namespace quillon::test {

// A profile with `steps` steps of varied kinds, to be written and read back.
inline model::MacroProfile sample_profile(std::string id, std::string name = "Sample",
                                          std::size_t steps = 3) {
  model::MacroProfile p;
  p.id = std::move(id);
  p.name = std::move(name);
  p.hotkey = "Ctrl+K";
  p.target_window = "Notepad";
  p.loop_count = 2;
  p.created_at = 1700000000;
  p.updated_at = 1700000100;
  p.humanization = {true, 3, 20, true, 8};
  for (std::size_t i = 0; i < steps; ++i) {
    model::MacroStep s;
    s.id = "00000000-0000-4000-8000-" + std::to_string(100000000000 + i);
    switch (i % 3) {
      case 0:
        s.action = model::MouseClick{static_cast<int>(i), -5, model::MouseButton::Right};
        break;
      case 1:
        s.action = model::Delay{i * 10};
        break;
      default:
        s.action = model::KeyPress{"space"};
        s.comment = "tap \u2014 \"space\"";
        break;
    }
    p.steps.push_back(std::move(s));
  }
  return p;
}

}  // namespace quillon::test
