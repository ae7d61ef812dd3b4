#pragma once
// The written form of an image match's confidence, shared by the compact and pretty
// writers.

#include <cstddef>

namespace quillon::model {

// The most bytes write_confidence() puts down.
inline constexpr std::size_t kMaxConfidenceSize = 32;

// Writes f at out as the fewest digits that read back as f ("null" when not finite,
// ".0" after a whole number) and returns the end of what it wrote.
char* write_confidence(char* out, float f);

}  // namespace quillon::model
