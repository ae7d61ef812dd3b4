// A call's document: the quick scan builds what the reader-driven build would, the
// members come sorted with the later of two equal keys, and half a surrogate pair
// waits in its string until a reader takes it, in a file's value only.
#include "json/document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "json/parse.h"

namespace quillon::json {
namespace {

// The whole text read value by value by the reader, as a document.
Result<Document> built_by_reader(const Reader& start) {
  Reader reader = start;
  auto d = Document::read(reader);
  if (!d) return d;
  auto end = reader.end_document();
  if (!end) return std::move(end).take_error();
  return d;
}

// Equal trees: kinds, counts, texts and numbers.
void expect_same(Node a, Node b) {
  ASSERT_EQ(a.kind(), b.kind());
  switch (a.kind()) {
    case Kind::Bool:
      EXPECT_EQ(a.as_bool(), b.as_bool());
      break;
    case Kind::UInt:
      EXPECT_EQ(a.as_uint(), b.as_uint());
      EXPECT_EQ(a.number_text(), b.number_text());
      break;
    case Kind::NegInt:
      EXPECT_EQ(a.as_neg_int(), b.as_neg_int());
      break;
    case Kind::Float:
      EXPECT_EQ(std::signbit(a.as_float()), std::signbit(b.as_float()));
      EXPECT_EQ(a.as_float(), b.as_float());
      EXPECT_EQ(a.number_text(), b.number_text());
      break;
    case Kind::String:
      EXPECT_EQ(a.as_string(), b.as_string());
      EXPECT_EQ(a.lone_surrogate(), b.lone_surrogate());
      break;
    case Kind::Array:
    case Kind::Object: {
      ASSERT_EQ(a.size(), b.size());
      const std::size_t values = a.size() * (a.is_object() ? 2 : 1);
      Node x = a.first_child();
      Node y = b.first_child();
      for (std::size_t i = 0; i < values; ++i, x = x.next(), y = y.next()) expect_same(x, y);
      break;
    }
    case Kind::Null:
      break;
  }
}

class QuickScan : public ::testing::TestWithParam<std::string> {};

TEST_P(QuickScan, BuildsWhatTheReaderBuilds) {
  const std::string& text = GetParam();
  auto quick = Document::parse(text);
  ASSERT_TRUE(quick.ok()) << quick.error();
  auto slow = built_by_reader(Reader(text));
  ASSERT_TRUE(slow.ok()) << slow.error();
  expect_same(quick->root(), slow->root());
  // And the Value tree agrees on what the text holds.
  EXPECT_TRUE(parse(text).ok());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuickScan,
    ::testing::Values(
        "null", " true ", "false", "0", "-0", "5", "18446744073709551615", "18446744073709551616",
        "9999999999999999999", "-9223372036854775808", "-9223372036854775809", "1e3", "2.5E-3",
        "1e-400", R"("")", R"("plain")", R"("\"\\\/\b\f\n\r\t\u0041\u00e9\ud83d\ude00")",
        "\"\xe2\x80\x94 \xf0\x9f\x98\x80\"", "[]", "{}", " [ 1 , [ ] , { } ] ",
        R"({"b":1,"a":[true,null,{"c":"\n"}],"b":2})",
        std::string(127, '[') + std::string(127, ']'),
        R"({"profile":{"id":"x","steps":[{"id":"s","action":{"type":"Delay","data":{"ms":5}}}]}})",
        // What ends a run of plain bytes, at every place in and around eight bytes.
        R"("abcdefg")", R"("abcdefgh")", R"("abcdefghi")", R"(["0123456789abcdef","x"])",
        R"("01234567\n89abcdefghijklmnop")", R"("0123456789abcde\u00e9fghijklmnop")",
        "\"0123456789\xc3\xa9"
        "abcdefghij\xe2\x80\x94\"",
        R"({"0b6f2c1e-8d1a-4c7e-9b3f-2a5d6e7f8a9b":"0b6f2c1e-8d1a-4c7e-9b3f-2a5d6e7f8a9b"})"));

TEST(Document, FaultsAreWordedAsTheCallParserWordsThem) {
  for (const std::string& text :
       {std::string(128, '[') + std::string(128, ']'), std::string("[1,2") + std::string(1, '\0'),
        std::string("\"\\ud800\\u12\""),
        // A control character, a stray byte and a missing end, each past a run of text.
        std::string("\"0123456789\x01"
                    "abcdef\""),
        std::string("\"0123456789ab\xff\""), std::string("\"0123456789abcdefgh")}) {
    auto d = Document::parse(text);
    auto v = parse(text);
    ASSERT_FALSE(d.ok()) << text;
    ASSERT_FALSE(v.ok());
    EXPECT_EQ(d.error(), v.error());
  }
}

TEST(Document, KeepsEveryValueWhenItGrows) {
  // Denser than the first guess of a value per four bytes, and read with no guess at all.
  std::string text = "[[],[0";
  for (int i = 1; i < 300'000; ++i) text += "," + std::to_string(i % 10);
  text += "]]";
  auto parsed = Document::parse(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  Reader reader(text);
  auto read = Document::read(reader);
  ASSERT_TRUE(read.ok()) << read.error();
  for (const Document* d : {&*parsed, &*read}) {
    const Node root = d->root();
    ASSERT_EQ(root.size(), 2U);
    EXPECT_EQ(root.first_child().size(), 0U);
    const Node numbers = root.first_child().next();
    ASSERT_EQ(numbers.size(), 300'000U);
    Node n = numbers.first_child();
    for (std::uint64_t i = 0; i < 300'000; ++i, n = n.next()) ASSERT_EQ(n.as_uint(), i % 10) << i;
  }
}

TEST(Document, SortedMembersKeepTheLaterOfEqualKeys) {
  // More members than fit inline, too.
  for (const std::string& tail :
       {std::string(),
        std::string(R"(,"k":0,"l":0,"m":0,"n":0,"o":0,"p":0,"q":0,"r":0,"s":0,"t":0)")}) {
    const std::string text = R"({"b":1,"a":2,"b":3,"B":4,"\u00e9":5,"z":6,"b":7)" + tail + "}";
    auto d = Document::parse(text);
    ASSERT_TRUE(d.ok()) << d.error();
    auto v = parse(text);
    ASSERT_TRUE(v.ok());
    const SortedMembers members(d->root());
    const Object& expected = v->as_object();
    ASSERT_EQ(static_cast<std::size_t>(members.end() - members.begin()), expected.size());
    std::size_t i = 0;
    for (const auto& m : members) {
      EXPECT_EQ(m.key, expected[i].first);
      EXPECT_EQ(m.value.as_uint(), expected[i].second.as_uint());
      ++i;
    }
    EXPECT_EQ(d->root().find("b")->as_uint(), 7U);
    EXPECT_FALSE(d->root().find("c").has_value());
  }
}

TEST(Document, HalfSurrogatePairsWaitUntilReadOnlyInAFilesValue) {
  const std::string text = R"({"a":"x\ud800y","b":"\udc00"})";
  // A call's text is refused whole, as the call parser refuses it.
  auto call = Document::parse(text);
  ASSERT_FALSE(call.ok());
  EXPECT_EQ(call.error(), "lone leading surrogate in hex escape at line 1 column 13");

  Reader reader(text);
  auto held = Document::read(reader);
  ASSERT_TRUE(held.ok()) << held.error();
  const Node a = *held->root().find("a");
  const Node b = *held->root().find("b");
  ASSERT_TRUE(a.lone_surrogate());
  ASSERT_TRUE(b.lone_surrogate());
  EXPECT_EQ(a.string_fault(), "lone leading surrogate in hex escape");
  EXPECT_EQ(b.string_fault(), "lone trailing surrogate in hex escape");
}

}  // namespace
}  // namespace quillon::json
