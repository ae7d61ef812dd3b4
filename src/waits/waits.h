#pragma once
// Timer waits shared by both step executors: they free the runtime thread.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <string>

#include "base/result.h"

namespace quillon::waits {

// Waits ms milliseconds on a timer of the coroutine's executor.
asio::awaitable<void> wait_ms(std::uint64_t ms);

// Polls the screen pixel at (x, y) every 50 ms until it shows color (15 per channel
// of tolerance); a colour or capture error counts as no match. Fails with
// "Timeout waiting for pixel at (x,y)" once timeout_ms have passed without a match;
// the first test is made at once.
asio::awaitable<Result<void>> wait_for_pixel(std::int32_t x, std::int32_t y,
                                             const std::string& color, std::uint64_t timeout_ms);

}  // namespace quillon::waits
