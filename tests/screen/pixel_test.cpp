/*
 * Tests reading a screen pixel, comparing it with an expected colour, and the clamping of a
 * capture area to a display. The pixel tests run against a fake backend: a test sets displays,
 * pixels or failures on it and then calls the function, which meets them through the platform
 * layer. The area tests need no backend, as the clamping works on plain values.
 */
#include "screen/pixel.h"

#include <gtest/gtest.h>

#include "platform/capture_area.h"
#include "platform/fake/fake_backend.h"

namespace quillon::screen {
namespace {

using platform::Display;

class Pixel : public ::testing::Test {
 protected:
  // The size of 100 by 50 makes 99 and 49 the last valid coordinates, which the edge tests rely
  // on. Tests that need another layout replace this one.
  void SetUp() override { screens().set_display({0, 0, 100, 50, 1.0F}); }
  platform::fake::FakeScreens& screens() { return backend_.fake_screens(); }
  // Set while the fixture is constructed, so the backend is in place before SetUp uses it.
  // googletest makes a new fixture for each test, which installs the fake again.
  platform::fake::FakeBackend& backend_ = platform::fake::install_fake_backend();
};

TEST_F(Pixel, ReadsTheColourInUpperCase) {
  screens().set_pixel(10, 20, 171, 205, 239);
  EXPECT_EQ(*get_pixel_color(10, 20), "#ABCDEF");
  EXPECT_EQ(*get_pixel_color(11, 20), "#000000");
}

// A negative coordinate is moved to 0 on its own axis while the other stays: (-5, 10) reads (0,
// 10), and (7, -1) reads (7, 0).
TEST_F(Pixel, NegativeCoordinatesReadTheFirstColumnAndRow) {
  screens().set_pixel(0, 10, 1, 2, 3);
  screens().set_pixel(7, 0, 4, 5, 6);
  screens().set_pixel(0, 0, 7, 8, 9);
  EXPECT_EQ(*get_pixel_color(-5, 10), "#010203");
  EXPECT_EQ(*get_pixel_color(7, -1), "#040506");
  EXPECT_EQ(*get_pixel_color(INT32_MIN, INT32_MIN), "#070809");
}

// Unlike negative ones, coordinates past the far edges are not moved. The pair (-1, 50) shows both
// at once: x alone would be corrected, but y still fails.
TEST_F(Pixel, PastTheRightOrBottomEdgeFails) {
  screens().set_pixel(99, 49, 9, 9, 9);
  EXPECT_EQ(*get_pixel_color(99, 49), "#090909");
  for (auto [x, y] : {std::pair{100, 0}, {0, 50}, {100, 50}, {INT32_MAX, 0}, {-1, 50}}) {
    auto c = get_pixel_color(x, y);
    ASSERT_FALSE(c.ok()) << x << "," << y;
    EXPECT_EQ(c.error(), "Area size is invalid") << x << "," << y;
  }
}

TEST_F(Pixel, OnlyTheFirstDisplayIsAddressed) {
  // A second display to the right: its points are read relative to the first.
  screens().set_displays({{0, 0, 100, 50, 1.0F}, {100, 0, 100, 50, 1.0F}});
  // On the whole desktop x = 150 lies on the second display, but it is measured from the first,
  // which is only 100 wide.
  EXPECT_EQ(get_pixel_color(150, 10).error(), "Area size is invalid");
  // A first display that doesn't start at the origin: coordinates are its own.
  screens().set_displays({{1920, 0, 100, 50, 1.0F}});
  screens().set_pixel(5, 5, 0, 255, 127);
  EXPECT_EQ(*get_pixel_color(5, 5), "#00FF7F");
}

// Coordinates are logical and the scale turns them into pixels: at 2.0 the point (10, 5) reads the
// pixel at (20, 10).
TEST_F(Pixel, ScaledDisplaysReadTheirPhysicalPixel) {
  screens().set_display({0, 0, 100, 50, 2.0F});
  screens().set_pixel(20, 10, 10, 20, 30);
  EXPECT_EQ(*get_pixel_color(10, 5), "#0A141E");
}

TEST_F(Pixel, DisplayAndCaptureErrorsPassUnchanged) {
  screens().set_displays({});
  EXPECT_EQ(get_pixel_color(0, 0).error(), "No screen found");
  screens().set_display({0, 0, 100, 50, 1.0F});
  screens().set_capture_failure("Get RGBA data failed");
  EXPECT_EQ(get_pixel_color(0, 0).error(), "Get RGBA data failed");
  // The capture failure set above is still in force, so this also shows that the display list is
  // asked for before anything is captured.
  screens().set_list_failure("The display list broke");
  EXPECT_EQ(get_pixel_color(0, 0).error(), "The display list broke");
}

struct MatchCase {
  std::uint8_t pixel;
  const char* expected;
  std::uint8_t tolerance;
  bool matches;
};

// Pixel is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second test base.
class PixelMatches : public Pixel, public ::testing::WithParamInterface<MatchCase> {};

// The tolerance is inclusive and applies in both directions. For a pixel of 100 and a tolerance of
// 15, 85 and 115 match, while 84 and 116 are 16 away and fail. The pixel is always grey, so the
// row that is off by one in blue alone shows that a single channel is enough to refuse.
TEST_P(PixelMatches, WithinToleranceInEveryChannel) {
  const auto& c = GetParam();
  screens().set_pixel(3, 4, c.pixel, c.pixel, c.pixel);
  auto result = pixel_matches(3, 4, c.expected, c.tolerance);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(*result, c.matches) << c.expected << " tolerance " << int{c.tolerance};
}

INSTANTIATE_TEST_SUITE_P(Table, PixelMatches,
                         ::testing::Values(MatchCase{100, "#737373", 15, true},   // 115
                                           MatchCase{100, "#747474", 15, false},  // 116
                                           MatchCase{100, "#555555", 15, true},   // 85
                                           MatchCase{100, "#545454", 15, false},  // 84
                                           MatchCase{100, "#646464", 0, true},
                                           MatchCase{100, "#656464", 0, false},
                                           MatchCase{100, "#646465", 0, false},  // blue alone
                                           MatchCase{0, "#FFFFFF", 255, true},
                                           MatchCase{255, "##000000", 255, true}));

// The capture count of 1 shows that the screen was read although the text could never be parsed.
// The order decides which error a caller sees when both are bad.
TEST_F(Pixel, MatchReadsThePixelBeforeTheExpectedText) {
  auto result = pixel_matches(0, 0, "red", 15);
  EXPECT_EQ(result.error(), "Invalid hex color: red");
  EXPECT_EQ(screens().captures(), 1);
  // A pixel that can't be read wins over a bad expected text.
  EXPECT_EQ(pixel_matches(100, 0, "red", 15).error(), "Area size is invalid");
}

struct AreaCase {
  const char* name;
  Display display;
  std::int32_t x, y;
  std::uint32_t width, height;
  std::optional<platform::PixelArea> area;
};

class CaptureArea : public ::testing::TestWithParam<AreaCase> {};

// The clamp comes first, in logical units, and the scale is applied to what is left. An area that
// has no size after the clamp is an error, not an empty area.
TEST_P(CaptureArea, ClampedToTheDisplayThenScaled) {
  const auto& c = GetParam();
  auto area = platform::clamp_capture_area(c.display, c.x, c.y, c.width, c.height);
  if (c.area) {
    ASSERT_TRUE(area.ok()) << area.error();
    EXPECT_EQ(*area, *c.area);
  } else {
    ASSERT_FALSE(area.ok());
    EXPECT_EQ(area.error(), "Area size is invalid");
  }
}

const Display kPlain{0, 0, 100, 50, 1.0F};
const Display kOffset{-100, 200, 100, 50, 1.0F};
const Display kScaled{0, 0, 100, 50, 1.5F};

INSTANTIATE_TEST_SUITE_P(
    Table, CaptureArea,
    ::testing::Values(
        AreaCase{"Inside", kPlain, 10, 20, 5, 5, platform::PixelArea{10, 20, 5, 5}},
        AreaCase{"LeftOfTheDisplay", kPlain, -5, 0, 10, 1, platform::PixelArea{0, 0, 10, 1}},
        AreaCase{"CutAtTheRightEdge", kPlain, 95, 45, 10, 10, platform::PixelArea{95, 45, 5, 5}},
        AreaCase{"AtTheRightEdge", kPlain, 100, 0, 1, 1, std::nullopt},
        AreaCase{"AtTheBottomEdge", kPlain, 0, 50, 1, 1, std::nullopt},
        AreaCase{"NoWidth", kPlain, 0, 0, 0, 1, std::nullopt},
        AreaCase{"HugeArea", kPlain, 0, 0, UINT32_MAX, UINT32_MAX,
                 platform::PixelArea{0, 0, 100, 50}},
        AreaCase{"RelativeToTheDisplay", kOffset, 3, 4, 1, 1, platform::PixelArea{3, 4, 1, 1}},
        AreaCase{"ScaledAndTruncated", kScaled, 3, 5, 3, 1, platform::PixelArea{4, 7, 4, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon::screen
