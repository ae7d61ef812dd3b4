#include "json/describe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillon::json {
namespace {

TEST(Describe, EachKind) {
  EXPECT_EQ(describe(Value(nullptr)), "null");
  EXPECT_EQ(describe(Value(true)), "boolean `true`");
  EXPECT_EQ(describe(Value(false)), "boolean `false`");
  EXPECT_EQ(describe(Value::uint(5)), "integer `5`");
  EXPECT_EQ(describe(Value::neg_int(-1)), "integer `-1`");
  EXPECT_EQ(describe(Value::floating(5.0)), "floating point `5.0`");
  EXPECT_EQ(describe(Value::floating(-0.0)), "floating point `-0.0`");
  EXPECT_EQ(describe(Value::floating(2.5)), "floating point `2.5`");
  EXPECT_EQ(describe(Value::floating(1000.0)), "floating point `1000.0`");
  EXPECT_EQ(describe(Value("x")), "string \"x\"");
  EXPECT_EQ(describe(Value("a\"b\\c\n")), "string \"a\\\"b\\\\c\\n\"");
  EXPECT_EQ(describe(Value(Array{})), "sequence");
  EXPECT_EQ(describe(Value(Object{})), "map");
}

TEST(Describe, WholeFloatsInTheirShortestDigits) {
  const std::pair<double, const char*> cases[] = {
      {18446744073709551616.0, "18446744073709552000.0"},
      {-9223372036854775808.0, "-9223372036854776000.0"},
      {123456789012345680.0, "123456789012345680.0"},
      {9007199254740993.0, "9007199254740992.0"},
      {1e22, "1e+22"},
  };
  for (const auto& [d, text] : cases) {
    EXPECT_EQ(float_text(d), text);
    EXPECT_EQ(std::strtod(text, nullptr), d) << text;
  }
}

TEST(Describe, FloatReadsBackAsTheSameDouble) {
  for (double d : {0.1, 1.0 / 3.0, 123456789.125, 1e-300, 5e-324}) {
    const std::string text = float_text(d);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
  }
}

}  // namespace
}  // namespace quillon::json
