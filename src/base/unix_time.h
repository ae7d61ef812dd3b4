#pragma once

#include <chrono>
#include <cstdint>

namespace quillon {

// Whole seconds since 1970-01-01 00:00 UTC, the fraction dropped; 0 for a clock that
// reads a time before 1970.
inline std::uint64_t unix_seconds_now() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
}

}  // namespace quillon
