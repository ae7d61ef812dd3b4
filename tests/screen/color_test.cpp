/*
 * Checks the conversion between hex text and colours in both directions. The parse table covers
 * accepted spellings as well as the exact error text of each refusal, and the format test fixes
 * the one spelling that is written.
 */
#include "screen/color.h"

#include <gtest/gtest.h>

namespace quillon::screen {
namespace {

// A row with rgb set expects success and its error text is not looked at; a row without it expects
// exactly that error.
struct ParseCase {
  const char* text;
  std::optional<Rgb> rgb;
  const char* error;
};

class ParseHexColor : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseHexColor, ReadsOrFailsWithItsText) {
  const auto& c = GetParam();
  auto result = parse_hex_color(c.text);
  if (c.rgb) {
    ASSERT_TRUE(result.ok()) << c.text << ": " << result.error();
    EXPECT_EQ(*result, *c.rgb) << c.text;
  } else {
    ASSERT_FALSE(result.ok()) << c.text;
    EXPECT_EQ(result.error(), c.error) << c.text;
  }
}

// All leading # signs are dropped, then six bytes must remain, or the error quotes the whole
// input. Each pair is then read as a number that may start with a plus: "+F" is 15, while "F+" and
// "++" fail. Length counts bytes, not characters, so three accented letters of two bytes each pass
// it and fail as digits, whereas "red" already fails on length.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseHexColor,
    ::testing::Values(
        ParseCase{"#ff8000", Rgb{255, 128, 0}, ""}, ParseCase{"FF8000", Rgb{255, 128, 0}, ""},
        ParseCase{"##ff8000", Rgb{255, 128, 0}, ""}, ParseCase{"#aBcDeF", Rgb{171, 205, 239}, ""},
        ParseCase{"#000000", Rgb{0, 0, 0}, ""}, ParseCase{"#+F+F+F", Rgb{15, 15, 15}, ""},
        ParseCase{"#FF80", std::nullopt, "Invalid hex color: #FF80"},
        ParseCase{"#FF800", std::nullopt, "Invalid hex color: #FF800"},
        ParseCase{"#FF80000", std::nullopt, "Invalid hex color: #FF80000"},
        ParseCase{"###", std::nullopt, "Invalid hex color: ###"},
        ParseCase{"", std::nullopt, "Invalid hex color: "},
        ParseCase{"red", std::nullopt, "Invalid hex color: red"},
        ParseCase{"#GG0000", std::nullopt, "invalid digit found in string"},
        ParseCase{"#00GG00", std::nullopt, "invalid digit found in string"},
        ParseCase{"#0000G0", std::nullopt, "invalid digit found in string"},
        ParseCase{"#F+0000", std::nullopt, "invalid digit found in string"},
        ParseCase{"#++0000", std::nullopt, "invalid digit found in string"},
        ParseCase{"#-F0000", std::nullopt, "invalid digit found in string"},
        ParseCase{"# F0000", std::nullopt, "invalid digit found in string"},
        ParseCase{"#\u00E9\u00E9\u00E9", std::nullopt, "invalid digit found in string"},
        // Six bytes whose pair boundaries fall inside characters.
        ParseCase{"#A\u00E9\u00E9A", std::nullopt, "invalid digit found in string"},
        // "#" only at the start is dropped.
        ParseCase{"FF80#0", std::nullopt, "invalid digit found in string"}));

// Each channel takes two digits: 171 is 10 * 16 + 11, so AB, and 1 becomes 01. Without the padding
// the text would be too short to parse again.
TEST(FormatHexColor, UpperCaseZeroPadded) {
  EXPECT_EQ(format_hex_color({171, 205, 239}), "#ABCDEF");
  EXPECT_EQ(format_hex_color({0, 255, 127}), "#00FF7F");
  EXPECT_EQ(format_hex_color({0, 0, 0}), "#000000");
  EXPECT_EQ(format_hex_color({1, 2, 3}), "#010203");
}

}  // namespace
}  // namespace quillon::screen
