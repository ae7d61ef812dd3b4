#pragma once
// Humanization: random offsets of clicks, random changes of delays, curved paths.
// The caller passes the generator so one step draws all its numbers from one.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/desktop.h"
#include "window/background_step.h"

namespace quillon::engine {

using Rng = std::mt19937_64;
using platform::Point;

// This thread's generator, seeded from the system. Take it anew after a suspension:
// a coroutine may resume on another thread.
Rng& thread_rng();

// Each coordinate moved by a uniform whole number in [-radius, radius], x drawn
// first; a radius past the signed 32-bit range counts as 2,147,483,647. Wraps at the
// 32-bit limits. Radius 0 draws nothing.
Point apply_click_jitter(std::int32_t x, std::int32_t y, std::uint32_t radius, Rng& rng);

// ms changed by a uniform whole number in [-r, r], r = pct * ms / 100 truncated;
// results below 1 give 0. pct 0 or ms 0 draws nothing.
std::uint64_t apply_delay_variance(std::uint64_t ms, std::uint32_t pct, Rng& rng);

// A cubic curve from (x0, y0) to (x1, y1) with randomly displaced control points,
// as n + 1 points (n segments).
std::vector<Point> bezier_path(double x0, double y0, double x1, double y1, std::uint64_t n,
                               Rng& rng);

struct CurvePoint {
  double x = 0;
  double y = 0;
};
// The points of the curve for t = i / n, i = 0..n, rounded half away from zero and
// saturated to 32 bits.
std::vector<Point> bezier_points(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3,
                                 std::uint64_t n);

// Click jitter and delay variance for the posted-message executor, drawn from this
// thread's generator.
class RandomHumanizer final : public window::Humanizer {
 public:
  Point click_jitter(std::int32_t x, std::int32_t y, std::uint32_t radius) override;
  std::uint64_t delay_variance(std::uint64_t ms, std::uint32_t pct) override;
};

}  // namespace quillon::engine
