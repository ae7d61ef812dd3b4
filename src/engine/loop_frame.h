#pragma once

#include <cstdint>

namespace quillon::engine {

// One open LoopStart of a pass.
struct LoopFrame {
  std::size_t start_index = 0;  // position of the LoopStart step
  std::uint32_t count = 0;      // its count; 0 runs the body once, like 1
  std::uint32_t iteration = 0;  // bodies finished so far
  bool operator==(const LoopFrame&) const = default;
};

}  // namespace quillon::engine
