/*
 * Plays one macro step as synthetic input. execute_step_foreground opens the input handle and
 * run_step picks the branch by the action's type, turning an input error into the step's result.
 * Mouse and scroll actions bring the pointer to their position before the button or wheel event.
 * With humanization on, moves and clicks can follow a random curve, which move_along sends point
 * by point while asking the stop predicate. Loop markers do nothing here and succeed.
 */
#include "engine/foreground_step.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/humanize.h"
#include "engine/key_names.h"
#include "platform/backend.h"
#include "waits/waits.h"

namespace quillon::engine {

namespace {

using platform::Axis;
using platform::Direction;
using platform::Input;

// Left is also the fallback for a value outside the enumerators.
platform::Button button_of(model::MouseButton b) {
  switch (b) {
    case model::MouseButton::Right:
      return platform::Button::Right;
    case model::MouseButton::Middle:
      return platform::Button::Middle;
    case model::MouseButton::Left:
      break;
  }
  return platform::Button::Left;
}

// Segments of a curved path over the distance: one per 8 pixels, 5 to 200.
std::uint64_t segments_for(double dx, double dy) {
  // A move of 300 by 400 is 500 pixels long, which gives 62.5 and so 63 segments. One of 10 pixels
  // gives 2, raised to 5, and anything past 1600 pixels stays at 200.
  const double raw = std::ceil(std::hypot(dx, dy) * 0.125);
  std::uint64_t n = 0;
  if (raw > 0) {
    // Converting a double of 2^64 or more to a 64-bit integer is undefined, so such a value is
    // replaced by the largest integer before the cast.
    n = raw >= 18446744073709551616.0 ? std::numeric_limits<std::uint64_t>::max()
                                      : static_cast<std::uint64_t>(raw);
  }
  return std::clamp<std::uint64_t>(n, 5, 200);
}

// Starts from where the pointer is now, or from (0, 0) when that can't be read. The result holds
// one point more than there are segments, so at least 6; run_step relies on this to tell a curve
// from a single target by its size.
std::vector<Point> curved_path(Input& input, std::int32_t x, std::int32_t y) {
  const Point from = cursor_position_from(input);
  const double x0 = from.x;
  const double y0 = from.y;
  // The subtraction is done in double, so coordinates at opposite ends of the 32-bit range don't
  // overflow.
  const std::uint64_t n = segments_for(x - x0, y - y0);
  return bezier_path(x0, y0, x, y, n, thread_rng());
}

// Moves along the path; after each point a wait of pause_ms when wait_after is set.
asio::awaitable<Result<void>> move_along(Input& input, const std::vector<Point>& path,
                                         bool wait_after, std::uint64_t pause_ms,
                                         const std::function<bool()>& stopped) {
  for (const Point& p : path) {
    // A stop also returns success, with the pointer left partway. A caller that goes on to do
    // something at the target has to ask stopped again.
    if (stopped()) break;
    if (auto r = input.move_mouse(p.x, p.y); !r) co_return input_error_text(r);
    if (wait_after) co_await waits::wait_ms(pause_ms);
  }
  co_return Result<void>{};
}

// Plain negation of the lowest value overflows, which is undefined, so -2147483648 becomes
// 2147483647, one less than its true opposite.
std::int32_t negated(std::int32_t v) {
  return v == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                       : -v;
}

asio::awaitable<Result<void>> run_step(Input& input, const model::ActionType& a,
                                       const model::HumanizationSettings& h,
                                       const std::function<bool()>& stopped) {
  using namespace model;
  // Both switches are needed: with humanization off, the curve setting has no effect.
  const bool curved = h.enabled && h.bezier_movement;
  if (const auto* s = std::get_if<MouseMove>(&a)) {
    if (curved)
      co_return co_await move_along(input, curved_path(input, s->x, s->y), true, h.move_speed_ms,
                                    stopped);
    co_return input_error_text(input.move_mouse(s->x, s->y));
  }
  if (const auto* s = std::get_if<MouseClick>(&a)) {
    Point target{s->x, s->y};
    // The jitter is applied before the path is planned, so the curve ends on the shifted point and
    // no sideways jump comes before the click.
    if (h.enabled) target = apply_click_jitter(s->x, s->y, h.click_jitter_px, thread_rng());
    const std::vector<Point> path =
        curved ? curved_path(input, target.x, target.y) : std::vector<Point>{target};
    if (auto r = co_await move_along(input, path, path.size() >= 2, h.move_speed_ms, stopped); !r) {
      co_return r;
    }
    // A curve cut short leaves the pointer away from the target, and clicking there would hit
    // something else.
    if (path.size() >= 2 && stopped()) co_return Result<void>{};
    co_return input_error_text(input.button(button_of(s->button), Direction::Click));
  }
  if (const auto* s = std::get_if<MouseDown>(&a)) {
    if (auto r = input.move_mouse(s->x, s->y); !r) co_return input_error_text(r);
    co_return input_error_text(input.button(button_of(s->button), Direction::Press));
  }
  if (const auto* s = std::get_if<MouseUp>(&a)) {
    if (auto r = input.move_mouse(s->x, s->y); !r) co_return input_error_text(r);
    co_return input_error_text(input.button(button_of(s->button), Direction::Release));
  }
  if (const auto* s = std::get_if<Scroll>(&a)) {
    if (auto r = input.move_mouse(s->x, s->y); !r) co_return input_error_text(r);
    switch (s->direction) {
      case ScrollDir::Up:
        // Positive amounts mean down and right, so up and left pass the opposite sign. A negative
        // amount in the step therefore scrolls against its named direction.
        co_return input_error_text(input.scroll(negated(s->amount), Axis::Vertical));
      case ScrollDir::Down:
        co_return input_error_text(input.scroll(s->amount, Axis::Vertical));
      case ScrollDir::Left:
        co_return input_error_text(input.scroll(negated(s->amount), Axis::Horizontal));
      case ScrollDir::Right:
        co_return input_error_text(input.scroll(s->amount, Axis::Horizontal));
    }
    co_return Result<void>{};
  }
  if (const auto* s = std::get_if<KeyPress>(&a)) {
    co_return input_error_text(input.key(parse_key_name(s->key), Direction::Click));
  }
  if (const auto* s = std::get_if<KeyDown>(&a)) {
    co_return input_error_text(input.key(parse_key_name(s->key), Direction::Press));
  }
  if (const auto* s = std::get_if<KeyUp>(&a)) {
    co_return input_error_text(input.key(parse_key_name(s->key), Direction::Release));
  }
  if (const auto* s = std::get_if<TypeText>(&a)) {
    co_return input_error_text(input.text(s->text));
  }
  if (const auto* s = std::get_if<Delay>(&a)) {
    // The variance is drawn anew each time the step runs, so a delay inside a loop differs from
    // pass to pass.
    const std::uint64_t ms =
        h.enabled ? apply_delay_variance(s->ms, h.delay_variance_pct, thread_rng()) : s->ms;
    co_await waits::wait_ms(ms);
    co_return Result<void>{};
  }
  if (const auto* s = std::get_if<WaitForPixel>(&a)) {
    co_return co_await waits::wait_for_pixel(s->x, s->y, s->color, s->timeout_ms);
  }
  if (const auto* s = std::get_if<WaitForImage>(&a)) {
    co_await waits::wait_ms(s->timeout_ms);
    co_return Result<void>{};
  }
  // The loop ends are the playback task's business.
  co_return Result<void>{};
}

}  // namespace

platform::Point cursor_position_from(Input& input) {
  auto at = input.location();
  return at.ok() ? *at : Point{0, 0};
}

// step and h are references held across suspensions, so the caller must keep both alive until the
// awaitable has finished; stopped is the coroutine's own.
asio::awaitable<Result<void>> execute_step_foreground(const model::MacroStep& step,
                                                      const model::HumanizationSettings& h,
                                                      std::function<bool()> stopped) {
  auto input = platform::backend().new_input();
  if (!input) co_return input_error_text(input);
  // Calling an empty std::function throws, and empty is the default argument, so it is replaced
  // before the handle and run_step get it.
  if (!stopped) stopped = [] { return false; };
  (*input)->stop_when(stopped);
  // Awaited here rather than handed on, because run_step refers to the handle and to stopped,
  // which live in this coroutine's frame.
  co_return co_await run_step(**input, step.action, h, stopped);
}

}  // namespace quillon::engine
