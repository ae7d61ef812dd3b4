/*
 * Suspends coroutines on Asio timers, so the thread stays free for other work while a step waits;
 * the pixel poll pauses through the plain millisecond wait.
 */
#include "waits/waits.h"

#include <algorithm>
#include <asio/steady_timer.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>
#include <chrono>

#include "screen/pixel.h"

namespace quillon::waits {

asio::awaitable<void> wait_ms(std::uint64_t ms) {
  // About 292 years; a longer wait would overflow the clock's arithmetic.
  constexpr std::uint64_t kLongest = 9'000'000'000'000ULL;
  asio::steady_timer timer(co_await asio::this_coro::executor);
  timer.expires_after(std::chrono::milliseconds(std::min(ms, kLongest)));
  co_await timer.async_wait(asio::use_awaitable);
}

// color is held by reference across the suspensions, so the caller's string must live until the
// wait ends.
asio::awaitable<Result<void>> wait_for_pixel(std::int32_t x, std::int32_t y,
                                             const std::string& color, std::uint64_t timeout_ms) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    auto match = screen::pixel_matches(x, y, color, 15);
    if (match.ok() && *match) co_return Result<void>{};
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // Checked only after a failed test, so a timeout of 0 still gets one. With 120 ms and quick
    // captures the tests fall at about 0, 50, 100 and 150 ms, and a miss on the last one fails.
    if (timeout_ms <= static_cast<std::uint64_t>(elapsed.count())) {
      co_return fail("Timeout waiting for pixel at (" + std::to_string(x) + "," +
                     std::to_string(y) + ")");
    }
    co_await wait_ms(50);
  }
}

}  // namespace quillon::waits
