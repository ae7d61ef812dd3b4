#include "engine/humanize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace quillon::engine {
namespace {

TEST(ClickJitter, ZeroRadiusReturnsThePointAndDrawsNothing) {
  Rng rng(7);
  const Rng before = rng;
  EXPECT_EQ(apply_click_jitter(100, -5, 0, rng), (Point{100, -5}));
  EXPECT_EQ(rng, before);
}

TEST(ClickJitter, StaysWithinTheRadiusAndReachesBothEnds) {
  Rng rng(1);
  std::set<int> xs;
  std::set<int> ys;
  for (int i = 0; i < 2000; ++i) {
    const Point p = apply_click_jitter(50, 60, 3, rng);
    ASSERT_LE(std::abs(p.x - 50), 3);
    ASSERT_LE(std::abs(p.y - 60), 3);
    xs.insert(p.x - 50);
    ys.insert(p.y - 60);
  }
  EXPECT_EQ(xs, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
  EXPECT_EQ(ys, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(ClickJitter, HugeRadiusWorksAndWraps) {
  // A radius past i32 is used as its largest value instead of failing the run.
  Rng rng(3);
  for (int i = 0; i < 100; ++i) {
    (void)apply_click_jitter(0, 0, std::numeric_limits<std::uint32_t>::max(), rng);
  }
  // Wrapping at the type's limits: find a draw that crosses the top edge.
  bool wrapped = false;
  for (int i = 0; i < 200 && !wrapped; ++i) {
    const Point p = apply_click_jitter(std::numeric_limits<std::int32_t>::max(), 0, 5, rng);
    wrapped = p.x < 0;
  }
  EXPECT_TRUE(wrapped);
}

TEST(DelayVariance, NothingToVary) {
  Rng rng(5);
  const Rng before = rng;
  EXPECT_EQ(apply_delay_variance(1000, 0, rng), 1000U);
  EXPECT_EQ(apply_delay_variance(0, 50, rng), 0U);
  EXPECT_EQ(rng, before);
  // r truncates to 0: nothing changes.
  EXPECT_EQ(apply_delay_variance(1, 50, rng), 1U);
}

TEST(DelayVariance, WholeRangeReachable) {
  Rng rng(9);
  std::uint64_t lo = 5000;
  std::uint64_t hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t v = apply_delay_variance(1000, 20, rng);
    ASSERT_GE(v, 800U);
    ASSERT_LE(v, 1200U);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(lo, 800U);
  EXPECT_EQ(hi, 1200U);
}

TEST(DelayVariance, ResultsBelowOneGiveZero) {
  Rng rng(11);
  std::set<std::uint64_t> seen;
  for (int i = 0; i < 5000; ++i) {
    const std::uint64_t v = apply_delay_variance(10, 100, rng);
    ASSERT_LE(v, 20U);
    seen.insert(v);
  }
  // d in [-10, 10]: every total from 0 (d = -10) to 20 comes up.
  EXPECT_EQ(seen.size(), 21U);
  EXPECT_TRUE(seen.count(0));
}

// A spread past i64 is drawn from [-i64 max, i64 max]; the sum then stops at 0 below
// and at u64 max above instead of wrapping.
struct SaturationCase {
  const char* name;
  std::uint64_t ms;
  std::uint32_t pct;
  std::uint64_t lowest;
  std::uint64_t highest;
  std::uint64_t saturated;  // the end that many draws pass
};

class DelayVarianceSaturation : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(DelayVarianceSaturation, StopsAtTheEndsAndReachesThem) {
  const auto& c = GetParam();
  Rng rng(2);
  std::size_t saturated = 0;
  for (int i = 0; i < 200; ++i) {
    const std::uint64_t v = apply_delay_variance(c.ms, c.pct, rng);
    ASSERT_GE(v, c.lowest);
    ASSERT_LE(v, c.highest);
    saturated += v == c.saturated ? 1 : 0;
  }
  // A quarter to a half of the draws pass the end; the rest still spread.
  EXPECT_GT(saturated, 20U);
  EXPECT_LT(saturated, 180U);
}

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();
constexpr auto kI64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

INSTANTIATE_TEST_SUITE_P(
    Table, DelayVarianceSaturation,
    ::testing::Values(
        // Every upward draw passes u64 max: about half the results are exactly max.
        SaturationCase{"LargestDelay", kU64Max, 4000000000U, kU64Max - kI64Max, kU64Max, kU64Max},
        // 400 % of 2^62 is 2^64: the range is cut to i64, and draws below -2^62 give 0.
        SaturationCase{"SpreadPastI64", std::uint64_t{1} << 62, 400, 0,
                       (std::uint64_t{1} << 62) + kI64Max, 0}),
    [](const ::testing::TestParamInfo<SaturationCase>& info) {
      return std::string(info.param.name);
    });

TEST(Bezier, SamePointSixPointsNearTheOrigin) {
  Rng rng(4);
  const auto path = bezier_path(0, 0, 0, 0, 5, rng);
  ASSERT_EQ(path.size(), 6U);
  EXPECT_EQ(path.front(), (Point{0, 0}));
  EXPECT_EQ(path.back(), (Point{0, 0}));
  for (const auto& p : path) {
    EXPECT_LE(std::abs(p.x), 20);
    EXPECT_LE(std::abs(p.y), 20);
  }
}

TEST(Bezier, EndpointsAndCount) {
  Rng rng(6);
  const auto path = bezier_path(100, 100, 500, 400, 63, rng);
  ASSERT_EQ(path.size(), 64U);
  EXPECT_EQ(path.front(), (Point{100, 100}));
  EXPECT_EQ(path.back(), (Point{500, 400}));
}

TEST(Bezier, PointsRoundHalfAwayFromZeroAndSaturate) {
  // A straight curve: control points on the line, so points are the line's.
  const auto pts = bezier_points({0.5, -0.5}, {0.5, -0.5}, {0.5, -0.5}, {0.5, -0.5}, 2);
  ASSERT_EQ(pts.size(), 3U);
  for (const auto& p : pts) EXPECT_EQ(p, (Point{1, -1}));
  const auto far = bezier_points({1e12, -1e12}, {1e12, -1e12}, {1e12, -1e12}, {1e12, -1e12}, 1);
  EXPECT_EQ(far.back(), (Point{std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min()}));
}

TEST(Bezier, ControlPointsDisplaceTheMiddle) {
  // With a spread of at least 20 pixels the middle points can't all sit on the line.
  Rng rng(8);
  bool off_line = false;
  for (int i = 0; i < 20 && !off_line; ++i) {
    for (const auto& p : bezier_path(0, 0, 400, 0, 10, rng)) off_line |= p.y != 0;
  }
  EXPECT_TRUE(off_line);
}

}  // namespace
}  // namespace quillon::engine
