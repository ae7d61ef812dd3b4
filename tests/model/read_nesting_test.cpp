// The nesting limit of the text path: levels that are read count, the profile's own
// braces being the first; values of extra keys are passed over at any depth.
#include <gtest/gtest.h>

#include "model/json_read.h"
#include "profile_text.h"

namespace quillon::model {
namespace {

using namespace testing;  // NOLINT

std::string arrays(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// Levels above the action's data: profile, steps, step, action.
constexpr std::size_t kAboveData = 4;

std::string strip_position(const std::string& error) {
  return error.substr(0, error.find(" at line "));
}

TEST(Nesting, ReadValueUpToTheLimit) {
  // Data held until its kind's name comes is read whole, so its levels count: 127 in
  // all is the deepest that reads.
  const std::size_t inner = 127 - kAboveData - 1;
  auto ok = parse_profile_json(
      profile_with_action(R"({"data":{"ms":5,"x":)" + arrays(inner) + R"(},"type":"Delay"})"));
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_EQ(ok->steps[0].action, ActionType{Delay{5}});

  auto deep = parse_profile_json(
      profile_with_action(R"({"data":{"ms":5,"x":)" + arrays(inner + 1) + R"(},"type":"Delay"})"));
  ASSERT_FALSE(deep.ok());
  EXPECT_EQ(strip_position(deep.error()), "recursion limit exceeded");
}

TEST(Nesting, HeldDataAtTheLimitIsReadThenJudged) {
  // 127 levels of held data read, then fail as data of the wrong kind.
  const std::size_t levels = 127 - kAboveData;
  auto at_limit = parse_profile_json(
      profile_with_action(R"({"data":)" + arrays(levels) + R"(,"type":"Delay"})"));
  ASSERT_FALSE(at_limit.ok());
  EXPECT_EQ(strip_position(at_limit.error()),
            "invalid type: sequence, expected struct variant ActionType::Delay");
  auto past = parse_profile_json(
      profile_with_action(R"({"data":)" + arrays(levels + 1) + R"(,"type":"Delay"})"));
  ASSERT_FALSE(past.ok());
  EXPECT_EQ(strip_position(past.error()), "recursion limit exceeded");
}

TEST(Nesting, ExtraKeyIsSkippedAtAnyDepth) {
  const std::string deep = arrays(100'000);
  // At the profile, inside a step, inside an action and inside data read straight.
  for (const auto& text :
       {object(set(profile_fields(), "extra", deep)),
        profile_with_step(object(set(step_fields(R"({"type":"LoopEnd"})"), "extra", deep))),
        profile_with_action(R"({"type":"Delay","extra":)" + deep + R"(,"data":{"ms":1}})"),
        profile_with_action(R"({"type":"Delay","data":{"ms":1,"extra":)" + deep + "}}")}) {
    auto p = parse_profile_json(text);
    ASSERT_TRUE(p.ok()) << p.error().substr(0, 200);
  }
  std::string objects;
  for (int i = 0; i < 100'000; ++i) objects += "{\"a\":";
  objects += "null";
  objects += std::string(100'000, '}');
  auto p = parse_profile_json(object(set(profile_fields(), "extra", objects)));
  ASSERT_TRUE(p.ok()) << p.error().substr(0, 200);
}

TEST(Nesting, SkippedValueMustStillBeWellFormed) {
  for (const std::string bad : {"[[1,]]", "[[1]", "{\"a\":[}", "[[[\"x]]]", "{\"a\" 1}", "[1 2]",
                                "{3:4}", "[-]", "[tru]"}) {
    auto p = parse_profile_json(object(set(profile_fields(), "extra", bad)));
    EXPECT_FALSE(p.ok()) << bad;
  }
  // Unclosed at the end of the text, deeply.
  EXPECT_FALSE(parse_profile_json("{\"extra\":" + std::string(100'000, '[')).ok());
}

TEST(Nesting, StructuralLevelsCount) {
  // A button given as an object with an object inside, read straight from the text,
  // opens levels 6 and 7; well under the limit, refused only for its kind.
  auto p = parse_profile_json(
      profile_with_action(R"({"type":"MouseClick","data":{"x":1,"y":2,"button":{"Left":{}}}})"));
  ASSERT_FALSE(p.ok());
  EXPECT_EQ(strip_position(p.error()), "invalid type: map, expected unit");
}

}  // namespace
}  // namespace quillon::model
