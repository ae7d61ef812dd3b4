// A string escape that is half of a surrogate pair: in a file's text, well-formed
// enough where the reader passes a value over and an error where it reads the string.
// A call's text that holds one anywhere is refused whole, with the call parser's text.
#include <gtest/gtest.h>

#include "json/document.h"
#include "json/parse.h"
#include "model/json_read.h"
#include "profile_text.h"

namespace quillon::model {
namespace {

using namespace testing;  // NOLINT

Result<MacroProfile> by_document(const std::string& text) {
  auto doc = json::Document::parse(text);
  if (!doc) return std::move(doc).take_error();
  return profile_from_value(doc->root());
}

std::string delay_with(const std::string& data_member, bool data_first) {
  const std::string data = R"({"ms":5,)" + data_member + "}";
  return profile_with_action(data_first ? R"({"data":)" + data + R"(,"type":"Delay"})"
                                        : R"({"type":"Delay","data":)" + data + "}");
}

class PassedOver : public ::testing::TestWithParam<std::string> {};

// The call parser's error for a text, with its position.
std::string call_fault(const std::string& text) {
  auto strict = json::parse(text);
  EXPECT_FALSE(strict.ok()) << text;
  return strict ? std::string() : strict.error();
}

TEST_P(PassedOver, ReadsFromAFileButNotFromACall) {
  const std::string& text = GetParam();
  auto file = parse_profile_json(text);
  EXPECT_TRUE(file.ok()) << file.error();
  auto call = by_document(text);
  ASSERT_FALSE(call.ok());
  EXPECT_EQ(call.error(), call_fault(text));
}

INSTANTIATE_TEST_SUITE_P(
    UnreadValues, PassedOver,
    ::testing::Values(profile_with("extra", R"("\ud800")"), profile_with("extra", R"("\udc00")"),
                      profile_with("extra", R"("a\ud800\u0041")"),
                      profile_with("extra", R"([{"k":["\ud800\ud800"]}])"),
                      profile_with("\\ud800", "1"),
                      profile_with_step(object(set(step_fields(R"({"type":"LoopEnd"})"), "note",
                                                   R"({"\udbff":"\udfff\udfff"})"))),
                      delay_with(R"("note":"\ud800")", false),
                      // Data held until its kind's name comes.
                      delay_with(R"("note":"\ud800")", true)));

struct ReadCase {
  std::string text;
  std::string fault;  // the file path's error, without its position
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.text;
}

class Read : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Read, FailsOnBothPaths) {
  const ReadCase& c = GetParam();
  auto file = parse_profile_json(c.text);
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().substr(0, file.error().find(" at line ")), c.fault);

  auto call = by_document(c.text);
  ASSERT_FALSE(call.ok());
  EXPECT_EQ(call.error(), call_fault(c.text));
}

const std::string kLeading = "lone leading surrogate in hex escape";
const std::string kTrailing = "lone trailing surrogate in hex escape";

INSTANTIATE_TEST_SUITE_P(
    ReadStrings, Read,
    ::testing::Values(
        ReadCase{profile_with("name", R"("\ud800")"), kLeading},
        ReadCase{profile_with("name", R"("x\ud800y")"), kLeading},
        ReadCase{profile_with("hotkey", R"("\udc00")"), kTrailing},
        ReadCase{profile_with_step(object(set(step_fields(R"({"type":"LoopEnd"})"), "comment",
                                              R"("\ud800\u0041")"))),
                 kLeading},
        ReadCase{profile_with_action(R"({"type":"TypeText","data":{"text":"\ud800"}})"), kLeading},
        ReadCase{profile_with_action(R"({"data":{"text":"\udc00"},"type":"TypeText"})"), kTrailing},
        // Named in an error text: read as much as a field is.
        ReadCase{profile_with_action(R"({"type":"\ud800","data":{}})"), kLeading},
        ReadCase{profile_with_action(R"({"data":{"ms":5},"type":{"\ud800":null}})"), kLeading},
        ReadCase{
            profile_with_action(R"({"data":{"x":1,"y":2,"button":"\udc00"},"type":"MouseUp"})"),
            kTrailing}));

TEST(HalfSurrogate, OtherCallsStillRefuseIt) {
  // Only a profile's reader knows which values it passes over.
  auto v = json::parse(R"({"x":"\ud800"})");
  ASSERT_FALSE(v.ok());
  EXPECT_EQ(v.error(), kLeading + " at line 1 column 12");
}

}  // namespace
}  // namespace quillon::model
