#include "json/write.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillon::json {
namespace {

TEST(AppendString, Escapes) {
  std::string out;
  append_string(out, "q\" b\\ \b\t\n\f\r \x01\x1f / \xe2\x80\x94 \x7f");
  EXPECT_EQ(out, "\"q\\\" b\\\\ \\b\\t\\n\\f\\r \\u0001\\u001f / \xe2\x80\x94 \x7f\"");
}

// Plain runs are copied a word at a time: each byte that needs an escape, at every place
// in and around a word, is still escaped, and what surrounds it comes through.
TEST(AppendString, EscapesAtEveryPlaceOfALongText) {
  const std::string plain = "abcdefghijklmnopqrstuvwx";
  const std::pair<std::string, std::string> specials[] = {
      {"\"", "\\\""},      {"\\", "\\\\"}, {"\n", "\\n"},    {std::string(1, '\0'), "\\u0000"},
      {"\x1f", "\\u001f"}, {" ", " "},     {"\x7f", "\x7f"}, {"\xc3\xa9", "\xc3\xa9"}};
  for (const auto& [raw, written] : specials) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      std::string out;
      append_string(out, plain.substr(0, at) + raw + plain.substr(at));
      EXPECT_EQ(out, "\"" + plain.substr(0, at) + written + plain.substr(at) + "\"") << "at " << at;
    }
  }
}

TEST(Write, CompactHasNoWhitespace) {
  Value v{Object{{"a", Value::uint(1)},
                 {"b", Array{Value(true), Value(nullptr), Value::neg_int(-5)}},
                 {"c", Array{}},
                 {"d", Object{}}}};
  EXPECT_EQ(to_compact(v), R"({"a":1,"b":[true,null,-5],"c":[],"d":{}})");
}

TEST(Write, PrettyIndentsByTwoAndKeepsEmptyArraysOnTheLine) {
  Value v{Object{{"a", Value::uint(1)}, {"b", Array{Value("x"), Object{{"c", Array{}}}}}}};
  EXPECT_EQ(to_pretty(v),
            "{\n  \"a\": 1,\n  \"b\": [\n    \"x\",\n    {\n      \"c\": []\n    }\n  ]\n}");
}

TEST(Write, Numbers) {
  EXPECT_EQ(to_compact(Value::uint(std::numeric_limits<std::uint64_t>::max())),
            "18446744073709551615");
  EXPECT_EQ(to_compact(Value::neg_int(std::numeric_limits<std::int64_t>::min())),
            "-9223372036854775808");
  EXPECT_EQ(to_compact(Value::floating(1.0)), "1.0");
  EXPECT_EQ(to_compact(Value::floating(0.1)), "0.1");
  EXPECT_EQ(to_compact(Value::floating(-0.0)), "-0.0");
  EXPECT_EQ(to_compact(Value::floating(1e300)), "1e+300");
  EXPECT_EQ(to_compact(Value::floating(std::numeric_limits<double>::infinity())), "null");
  EXPECT_EQ(to_compact(Value::floating(std::numeric_limits<double>::quiet_NaN())), "null");
}

}  // namespace
}  // namespace quillon::json
