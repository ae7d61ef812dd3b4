/*
 * Adds random variation to click positions, delays and pointer paths. The free functions draw from
 * the generator they are given, while RandomHumanizer passes the calling thread's own. A path is
 * made in two stages: bezier_path draws the control points, and bezier_points computes the curve
 * from them without randomness.
 */
#include "engine/humanize.h"

#include <cmath>
#include <limits>

namespace quillon::engine {

// Seeded on a thread's first call and kept until the thread ends. It needs no lock as long as the
// reference isn't handed to another thread.
Rng& thread_rng() {
  thread_local Rng rng = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return Rng(seed);
  }();
  return rng;
}

namespace {

// Adds in unsigned arithmetic, where overflow wraps instead of being undefined: 2147483647 plus 1
// gives -2147483648.
std::int32_t wrapping_add(std::int32_t a, std::int64_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t round_saturate(double v) {
  // A NaN can't be converted to an integer, so it becomes 0; a path with n 0 thus yields the
  // single point (0, 0).
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

}  // namespace

Point apply_click_jitter(std::int32_t x, std::int32_t y, std::uint32_t radius, Rng& rng) {
  if (radius == 0) return {x, y};
  // A radius past i32 would make the range empty; the largest one still works.
  const std::int64_t j = std::min<std::int64_t>(radius, std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int64_t> offset(-j, j);
  // Each axis is drawn separately with both ends included, so the offsets fill a square, not a
  // circle: radius 5 can shift a click by (5, 5), about 7 pixels.
  const std::int64_t dx = offset(rng);
  const std::int64_t dy = offset(rng);
  return {wrapping_add(x, dx), wrapping_add(y, dy)};
}

std::uint64_t apply_delay_variance(std::uint64_t ms, std::uint32_t pct, Rng& rng) {
  if (pct == 0 || ms == 0) return ms;
  // 200 ms at 10 percent gives a spread of 20, so a result from 180 to 220. The fraction is
  // dropped below: 5 ms at 10 percent gives 0.5, then 0, and the delay stays unchanged.
  const double spread = static_cast<double>(pct) * static_cast<double>(ms) / 100.0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // 2^63 as a double; anything at or past it is too large for i64.
  const std::int64_t r = spread >= 9223372036854775808.0 ? kMax : static_cast<std::int64_t>(spread);
  std::uniform_int_distribution<std::int64_t> change(-r, r);
  const std::int64_t d = change(rng);
  if (d < 0) {
    // The negation can't overflow, since d is never below -(2^63 - 1). Percentages over 100 can
    // draw a cut larger than the delay, which then ends at 0.
    const auto down = static_cast<std::uint64_t>(-d);
    return down >= ms ? 0 : ms - down;
  }
  const auto up = static_cast<std::uint64_t>(d);
  return ms > std::numeric_limits<std::uint64_t>::max() - up
             ? std::numeric_limits<std::uint64_t>::max()
             : ms + up;
}

std::vector<Point> bezier_path(double x0, double y0, double x1, double y1, std::uint64_t n,
                               Rng& rng) {
  const double dist = std::hypot(x1 - x0, y1 - y0);
  // A quarter of the distance, but at least 20 pixels: 400 pixels give 100, while 40 give 20, so
  // short moves bend too.
  const double spread = dist * 0.25 > 20.0 ? dist * 0.25 : 20.0;
  std::uniform_real_distribution<double> offset(-spread, spread);
  const double a1 = offset(rng);
  const double b1 = offset(rng);
  const double a2 = offset(rng);
  const double b2 = offset(rng);
  // The control points sit a quarter and three quarters along the straight line before their
  // offsets; with zero offsets the path would be straight.
  const CurvePoint c1{x0 + 0.25 * (x1 - x0) + a1, y0 + 0.25 * (y1 - y0) + b1};
  const CurvePoint c2{x0 + 0.75 * (x1 - x0) + a2, y0 + 0.75 * (y1 - y0) + b2};
  return bezier_points({x0, y0}, c1, c2, {x1, y1}, n);
}

std::vector<Point> bezier_points(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3,
                                 std::uint64_t n) {
  std::vector<Point> out;
  out.reserve(static_cast<std::size_t>(n) + 1);
  // Both ends are included, so n segments give n + 1 points. At t 0 and t 1 only one weight is
  // nonzero, so the path begins at p0 and ends on p3, rounded to whole pixels, whatever the
  // control points are.
  for (std::uint64_t i = 0; i <= n; ++i) {
    // n 0 gives t NaN for its one point, as i / n does.
    const double t = static_cast<double>(i) / static_cast<double>(n);
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * u * u * t;
    const double c = 3.0 * u * t * t;
    const double d = t * t * t;
    out.push_back({round_saturate(a * p0.x + b * c1.x + c * c2.x + d * p3.x),
                   round_saturate(a * p0.y + b * c1.y + c * c2.y + d * p3.y)});
  }
  return out;
}

Point RandomHumanizer::click_jitter(std::int32_t x, std::int32_t y, std::uint32_t radius) {
  return apply_click_jitter(x, y, radius, thread_rng());
}

std::uint64_t RandomHumanizer::delay_variance(std::uint64_t ms, std::uint32_t pct) {
  return apply_delay_variance(ms, pct, thread_rng());
}

}  // namespace quillon::engine
