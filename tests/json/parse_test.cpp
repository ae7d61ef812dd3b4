#include "json/parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "json/describe.h"
#include "json/document.h"

namespace quillon::json {
namespace {

struct NumberCase {
  const char* text;
  Kind kind;
  const char* described;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c) {
  return os << c.text;
}

class NumberClasses : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberClasses, ClassAndDescription) {
  const auto& c = GetParam();
  auto v = parse(c.text);
  ASSERT_TRUE(v.ok()) << v.error();
  EXPECT_EQ(v->kind(), c.kind) << c.text;
  EXPECT_EQ(describe(*v), c.described);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberClasses,
    ::testing::Values(
        NumberCase{"0", Kind::UInt, "integer `0`"}, NumberCase{"5", Kind::UInt, "integer `5`"},
        NumberCase{"18446744073709551615", Kind::UInt, "integer `18446744073709551615`"},
        NumberCase{"18446744073709551616", Kind::Float, "floating point `18446744073709552000.0`"},
        NumberCase{"-1", Kind::NegInt, "integer `-1`"},
        NumberCase{"-9223372036854775808", Kind::NegInt, "integer `-9223372036854775808`"},
        NumberCase{"-9223372036854775809", Kind::Float, "floating point `-9223372036854776000.0`"},
        NumberCase{"-0", Kind::Float, "floating point `-0.0`"},
        NumberCase{"5.0", Kind::Float, "floating point `5.0`"},
        NumberCase{"1e3", Kind::Float, "floating point `1000.0`"},
        NumberCase{"1E3", Kind::Float, "floating point `1000.0`"},
        NumberCase{"2.5", Kind::Float, "floating point `2.5`"},
        NumberCase{"100.5", Kind::Float, "floating point `100.5`"},
        NumberCase{"-0.0", Kind::Float, "floating point `-0.0`"},
        NumberCase{"1e-400", Kind::Float, "floating point `0.0`"},
        NumberCase{"0.000001e+2", Kind::Float, "floating point `1e-04`"},
        NumberCase{"1e300", Kind::Float, "floating point `1e+300`"}));

TEST(Parse, NegativeZeroKeepsItsSign) {
  auto v = parse("-0");
  ASSERT_TRUE(v.ok());
  EXPECT_TRUE(std::signbit(v->as_float()));
}

TEST(Parse, IntegerLimitsKeepTheirValues) {
  auto v = parse("[18446744073709551615,-9223372036854775808]");
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(v->as_array()[0].as_uint(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(v->as_array()[1].as_neg_int(), std::numeric_limits<std::int64_t>::min());
}

TEST(Parse, ObjectKeysSortedByBytesAndLaterDuplicateWins) {
  auto v = parse(R"({"b":1,"a":2,"b":3,"B":4,"\u00e9":5,"z":6,"b":7})");
  ASSERT_TRUE(v.ok()) << v.error();
  const Object& o = v->as_object();
  ASSERT_EQ(o.size(), 5U);
  EXPECT_EQ(o[0].first, "B");
  EXPECT_EQ(o[1].first, "a");
  EXPECT_EQ(o[2].first, "b");
  EXPECT_EQ(o[2].second, Value::uint(7));
  EXPECT_EQ(o[3].first, "z");
  EXPECT_EQ(o[4].first, "\xc3\xa9");
}

TEST(Parse, NestedObjectsAreSortedToo) {
  auto v = parse(R"([{"y":{"d":1,"c":2},"x":null}])");
  ASSERT_TRUE(v.ok());
  const Object& outer = v->as_array()[0].as_object();
  EXPECT_EQ(outer[0].first, "x");
  EXPECT_EQ(outer[1].second.as_object()[0].first, "c");
}

TEST(Parse, EscapedKeyIsComparedUnescaped) {
  auto v = parse(R"({"\u0069d":"x"})");
  ASSERT_TRUE(v.ok());
  ASSERT_NE(v->find("id"), nullptr);
}

TEST(Parse, StringEscapes) {
  auto v = parse(R"("\"\\\/\b\f\n\r\t\u0001\u00e9\u20ac\ud83d\ude00")");
  ASSERT_TRUE(v.ok()) << v.error();
  EXPECT_EQ(v->as_string(), "\"\\/\b\f\n\r\t\x01\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

TEST(Parse, NonAsciiPassesUnchanged) {
  auto v = parse("\"a\xe2\x80\x94z\"");
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(v->as_string(), "a\xe2\x80\x94z");
}

TEST(Parse, WhiteSpaceAroundTheValue) {
  auto v = parse(" \t\r\n[ 1 , {\n\"a\" : true } ]\n ");
  ASSERT_TRUE(v.ok()) << v.error();
  EXPECT_EQ(v->as_array().size(), 2U);
}

struct SyntaxCase {
  std::string text;
  std::string error;
};

std::ostream& operator<<(std::ostream& os, const SyntaxCase& c) {
  return os << c.text;
}

class SyntaxErrors : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxErrors, Text) {
  auto v = parse(GetParam().text);
  ASSERT_FALSE(v.ok()) << GetParam().text;
  EXPECT_EQ(v.error(), GetParam().error);
}

// A call's document words every fault alike, half a surrogate pair included.
TEST_P(SyntaxErrors, Document) {
  auto d = Document::parse(GetParam().text);
  ASSERT_FALSE(d.ok()) << GetParam().text;
  EXPECT_EQ(d.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SyntaxErrors,
    ::testing::Values(
        SyntaxCase{"", "EOF while parsing a value at line 1 column 0"},
        SyntaxCase{"  \n ", "EOF while parsing a value at line 2 column 1"},
        SyntaxCase{"1 2", "trailing characters at line 1 column 2"},
        SyntaxCase{"{} x", "trailing characters at line 1 column 3"},
        SyntaxCase{std::string("{}\0", 3), "trailing characters at line 1 column 2"},
        SyntaxCase{std::string("{} \0x", 5), "trailing characters at line 1 column 3"},
        SyntaxCase{"01", "invalid number at line 1 column 1"},
        SyntaxCase{"-", "EOF while parsing a value at line 1 column 1"},
        SyntaxCase{"1.", "EOF while parsing a value at line 1 column 2"},
        SyntaxCase{"1.e5", "invalid number at line 1 column 2"},
        SyntaxCase{"1e", "EOF while parsing a value at line 1 column 2"},
        SyntaxCase{"+1", "expected value at line 1 column 0"},
        SyntaxCase{".5", "expected value at line 1 column 0"},
        SyntaxCase{"1e400", "number out of range at line 1 column 5"},
        SyntaxCase{"-1e400", "number out of range at line 1 column 6"},
        SyntaxCase{"[1,]", "trailing comma at line 1 column 3"},
        SyntaxCase{"{\"a\":1,}", "trailing comma at line 1 column 7"},
        SyntaxCase{"[1 2]", "expected `,` or `]` at line 1 column 3"},
        SyntaxCase{"{\"a\" 1}", "expected `:` at line 1 column 5"},
        SyntaxCase{"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 7"},
        SyntaxCase{"{1:2}", "key must be a string at line 1 column 1"},
        SyntaxCase{"[", "EOF while parsing a list at line 1 column 1"},
        SyntaxCase{"{", "EOF while parsing an object at line 1 column 1"},
        SyntaxCase{"\"abc", "EOF while parsing a string at line 1 column 4"},
        SyntaxCase{"\"\\x\"", "invalid escape at line 1 column 3"},
        SyntaxCase{"\"\\u12g4\"", "invalid escape at line 1 column 3"},
        SyntaxCase{"\"\\ud800\"", "lone leading surrogate in hex escape at line 1 column 7"},
        SyntaxCase{"\"\\udc00\"", "lone trailing surrogate in hex escape at line 1 column 7"},
        SyntaxCase{std::string("\"a\x01\""),
                   "control character (\\u0000-\\u001F) found while parsing a string at line 1 "
                   "column 2"},
        SyntaxCase{"\"\xff\"", "invalid UTF-8 in string at line 1 column 1"},
        SyntaxCase{"\"\xc3\"", "invalid UTF-8 in string at line 1 column 1"},
        SyntaxCase{"\"\xed\xa0\x80\"", "invalid UTF-8 in string at line 1 column 1"},
        SyntaxCase{"tru", "EOF while parsing a value at line 1 column 3"},
        SyntaxCase{"nul1", "expected ident at line 1 column 3"},
        SyntaxCase{"\xef\xbb\xbf{}", "expected value at line 1 column 0"}));

TEST(Parse, NestingLimit) {
  const auto nested = [](int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
  };
  EXPECT_TRUE(parse(nested(127)).ok());
  auto deep = parse(nested(128));
  ASSERT_FALSE(deep.ok());
  EXPECT_EQ(deep.error(), "recursion limit exceeded at line 1 column 127");
  // Far past the limit fails the same way instead of exhausting the stack.
  EXPECT_FALSE(parse(std::string(1'000'000, '[')).ok());
  EXPECT_FALSE(parse(std::string(200'000, '{')).ok());
}

}  // namespace
}  // namespace quillon::json
