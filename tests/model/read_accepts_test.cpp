// What the readers accept, on both paths: the forms the writers don't produce but
// readers take, and the edges of every range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "call_read.h"
#include "model/json_read.h"
#include "profile_text.h"
#include "sample_profiles.h"

namespace quillon::model {
namespace {

using namespace testing;  // NOLINT

Result<MacroProfile> by_value(const std::string& text) {
  return testing::by_call(text);
}

enum class Paths { Both, TextOnly, ValueOnly };

struct ActionCase {
  std::string action;
  ActionType expected;
  Paths paths = Paths::Both;
};

void PrintTo(const ActionCase& c, std::ostream* os) {
  *os << c.action;
}

class ActionAccepted : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionAccepted, TextPath) {
  const ActionCase& c = GetParam();
  auto p = parse_profile_json(profile_with_action(c.action));
  if (c.paths == Paths::ValueOnly) {
    EXPECT_FALSE(p.ok());
    return;
  }
  ASSERT_TRUE(p.ok()) << p.error();
  ASSERT_EQ(p->steps.size(), 1U);
  EXPECT_EQ(p->steps[0].action, c.expected);
}

TEST_P(ActionAccepted, ValuePath) {
  const ActionCase& c = GetParam();
  auto p = by_value(profile_with_action(c.action));
  if (c.paths == Paths::TextOnly) {
    EXPECT_FALSE(p.ok());
    return;
  }
  ASSERT_TRUE(p.ok()) << p.error();
  ASSERT_EQ(p->steps.size(), 1U);
  EXPECT_EQ(p->steps[0].action, c.expected);
}

constexpr auto kU64Max = std::numeric_limits<std::uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Table, ActionAccepted,
    ::testing::Values(
        ActionCase{R"({"type":"LoopEnd"})", LoopEnd{}},
        ActionCase{R"({"type":"LoopEnd","data":null})", LoopEnd{}},
        ActionCase{R"({"data":null,"type":"LoopEnd"})", LoopEnd{}},
        ActionCase{R"(["LoopEnd",null])", LoopEnd{}},
        ActionCase{R"({"type":{"LoopEnd":null}})", LoopEnd{}},
        ActionCase{R"({"type":"Delay","data":{"ms":500}})", Delay{500}},
        ActionCase{R"({"data":{"ms":500},"type":"Delay"})", Delay{500}},
        ActionCase{R"({"type":{"Delay":null},"data":{"ms":5}})", Delay{5}},
        ActionCase{R"({"data":{"ms":5},"type":{"Delay":null}})", Delay{5}},
        ActionCase{R"({"type":"Delay","data":{"ms":5,"note":"x"},"comment":1})", Delay{5}},
        ActionCase{R"({"x":[{"y":[]}],"type":"Delay","data":{"ms":5,"n":{"a":[1,2]}}})", Delay{5}},
        ActionCase{R"({"type":"\u0044elay","data":{"\u006ds":5}})", Delay{5}},
        ActionCase{R"(["Delay",{"ms":5}])", Delay{5}},
        ActionCase{R"(["Delay",{"ms":5,"ms2":6}])", Delay{5}},
        // Where the call parser keeps the later of two equal keys.
        ActionCase{R"({"type":"Delay","type":"Delay","data":{"ms":5}})", Delay{5},
                   Paths::ValueOnly},
        ActionCase{R"({"type":"Delay","data":{"ms":1,"ms":2}})", Delay{2}, Paths::ValueOnly},
        ActionCase{R"({"type":"Delay","data":{"ms":18446744073709551615}})", Delay{kU64Max}},
        ActionCase{R"({"type":"MouseMove","data":{"x":-2147483648,"y":2147483647}})",
                   MouseMove{-2147483648, 2147483647}},
        ActionCase{R"({"type":"MouseMove","data":{"y":2,"x":1}})", MouseMove{1, 2}},
        ActionCase{R"({"type":"MouseClick","data":{"x":1,"y":2,"button":"Left"}})",
                   MouseClick{1, 2, MouseButton::Left}},
        ActionCase{R"({"type":"MouseClick","data":{"x":1,"y":2,"button":{"Left":null}}})",
                   MouseClick{1, 2, MouseButton::Left}},
        ActionCase{R"(["MouseClick",{"x":1,"y":2,"button":{"Right":null}}])",
                   MouseClick{1, 2, MouseButton::Right}},
        // An empty object for the button where the data was held.
        ActionCase{R"({"data":{"x":1,"y":2,"button":{"Middle":{}}},"type":"MouseDown"})",
                   MouseDown{1, 2, MouseButton::Middle}},
        ActionCase{R"({"type":"MouseUp","data":{"x":1,"y":2,"button":{"Left":{}}}})",
                   MouseUp{1, 2, MouseButton::Left}, Paths::ValueOnly},
        ActionCase{R"({"data":{"x":0,"y":0,"direction":{"Up":{}},"amount":-1},"type":"Scroll"})",
                   Scroll{0, 0, ScrollDir::Up, -1}},
        ActionCase{R"({"type":"Scroll","data":{"x":1,"y":2,"direction":"Right","amount":3}})",
                   Scroll{1, 2, ScrollDir::Right, 3}},
        ActionCase{R"({"type":"KeyPress","data":{"key":"Enter"}})", KeyPress{"Enter"}},
        ActionCase{R"(["KeyDown",{"key":""}])", KeyDown{""}},
        ActionCase{R"({"type":"KeyUp","data":{"key":"a"}})", KeyUp{"a"}},
        ActionCase{R"({"type":"TypeText","data":{"text":"\u00e9\n\ud83d\ude00"}})",
                   TypeText{"\xc3\xa9\n\xf0\x9f\x98\x80"}},
        ActionCase{
            R"({"type":"WaitForPixel","data":{"x":1,"y":2,"color":"#ffaa00","timeout_ms":0}})",
            WaitForPixel{1, 2, "#ffaa00", 0}},
        ActionCase{R"(["LoopStart",{"count":4294967295}])", LoopStart{4294967295U}},
        // Any number is a confidence, taken as the nearest float.
        ActionCase{
            R"({"type":"WaitForImage","data":{"template_b64":"x","confidence":1,"timeout_ms":2}})",
            WaitForImage{"x", 1.0F, 2}},
        ActionCase{
            R"({"type":"WaitForImage","data":{"template_b64":"","confidence":0.85,"timeout_ms":2}})",
            WaitForImage{"", 0.85F, 2}},
        ActionCase{
            R"({"type":"WaitForImage","data":{"template_b64":"","confidence":-2,"timeout_ms":2}})",
            WaitForImage{"", -2.0F, 2}},
        ActionCase{
            R"({"type":"WaitForImage","data":{"template_b64":"","confidence":3.4028235e38,"timeout_ms":2}})",
            WaitForImage{"", std::numeric_limits<float>::max(), 2}},
        ActionCase{
            R"({"type":"WaitForImage","data":{"template_b64":"","confidence":1e-50,"timeout_ms":2}})",
            WaitForImage{"", 0.0F, 2}}));

// A confidence is the float nearest to its text. Through a double first, a text just
// above the midpoint of two floats lands on the midpoint and then on the even float.
TEST(ProfileAccepted, ConfidenceRoundsOnceFromItsText) {
  const float one_up = std::nextafter(1.0F, 2.0F);
  const std::pair<const char*, float> cases[] = {
      {"1.00000005960464477539062501", one_up},
      {"1.00000005960464477539062499", 1.0F},
      {"-1.00000005960464477539062501", -one_up},
      {"0.85", 0.85F},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e-50", 0.0F},
  };
  for (const auto& [number, expected] : cases) {
    const std::string text = profile_with_action(
        std::string(R"({"type":"WaitForImage","data":{"template_b64":"","confidence":)") + number +
        R"(,"timeout_ms":2}})");
    auto doc = json::Document::parse(text);
    ASSERT_TRUE(doc.ok()) << doc.error();
    for (auto p : {parse_profile_json(text), profile_from_value(doc->root())}) {
      ASSERT_TRUE(p.ok()) << p.error();
      EXPECT_EQ(std::get<WaitForImage>(p->steps[0].action).confidence, expected) << number;
    }
  }
}

TEST(ProfileAccepted, KeysInAnyOrderAndExtraKeys) {
  Fields fields = profile_fields();
  std::reverse(fields.begin(), fields.end());
  fields.insert(fields.begin() + 3, {"extra", R"([{"a":[1,{"b":null}]},"x",-0,1e5])"});
  fields.emplace_back("Name", "5");
  const std::string text = object(fields);
  auto a = parse_profile_json(text);
  auto b = by_value(text);
  auto c = parse_profile_json(object(profile_fields()));
  ASSERT_TRUE(a.ok()) << a.error();
  ASSERT_TRUE(b.ok()) << b.error();
  ASSERT_TRUE(c.ok()) << c.error();
  EXPECT_EQ(*a, *c);
  EXPECT_EQ(*b, *c);
}

TEST(ProfileAccepted, TextPathSkipsNumbersItNeverReads) {
  // Out of any float's range, but well-formed: only a read number must fit.
  auto p = parse_profile_json(object(set(profile_fields(), "extra", "[1e999999,-1e999999]")));
  ASSERT_TRUE(p.ok()) << p.error();
  EXPECT_FALSE(parse_profile_json(profile_with("created_at", "1e999999")).ok());
}

TEST(ProfileAccepted, OptionalTexts) {
  for (const auto& text : {profile_without("hotkey"), profile_with("hotkey", "null")}) {
    for (auto p : {parse_profile_json(text), by_value(text)}) {
      ASSERT_TRUE(p.ok()) << p.error();
      EXPECT_FALSE(p->hotkey.has_value());
    }
  }
  const std::string empty =
      object(set(set(profile_fields(), "hotkey", "\"\""), "target_window", "\"\""));
  for (auto p : {parse_profile_json(empty), by_value(empty)}) {
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p->hotkey, std::optional<std::string>(""));
    EXPECT_EQ(p->target_window, std::optional<std::string>(""));
  }
}

TEST(ProfileAccepted, IntegerLimits) {
  const std::string text = object(set(
      set(set(profile_fields(), "loop_count", "4294967295"), "created_at", "18446744073709551615"),
      "updated_at", "100"));
  for (auto p : {parse_profile_json(text), by_value(text)}) {
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p->loop_count, 4294967295U);
    EXPECT_EQ(p->created_at, kU64Max);
    EXPECT_EQ(p->updated_at, 100U);
  }
}

TEST(ProfileAccepted, ArrayForms) {
  const std::string text =
      R"(["a","b",null,null,false,[["s",["LoopEnd",null],false,"c"]],1,0,0,[true,2,35,true,10]])";
  for (auto p : {parse_profile_json(text), by_value(text)}) {
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p->id, "a");
    EXPECT_EQ(p->name, "b");
    EXPECT_FALSE(p->hotkey);
    ASSERT_EQ(p->steps.size(), 1U);
    EXPECT_EQ(p->steps[0], (MacroStep{"s", LoopEnd{}, false, "c"}));
    EXPECT_EQ(p->humanization, (HumanizationSettings{true, 2, 35, true, 10}));
  }
}

TEST(ProfileAccepted, EscapedKeyCountsAndTextsStayAsRead) {
  const std::string text = object(set(without(profile_fields(), "id"), "\\u0069d", "\" a\\tb \""));
  for (auto p : {parse_profile_json(text), by_value(text)}) {
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p->id, " a\tb ");
  }
}

TEST(ProfileAccepted, CallKeepsTheLaterOfTwoEqualKeys) {
  const std::string text = "{\"name\":\"first\"," + object(profile_fields()).substr(1);
  auto p = by_value(text);
  ASSERT_TRUE(p.ok()) << p.error();
  EXPECT_EQ(p->name, "n");
  EXPECT_FALSE(parse_profile_json(text).ok());
}

TEST(ProfileAccepted, WhiteSpaceAroundTheDocument) {
  auto p = parse_profile_json(" \r\n\t" + profile_with("id", "\"p\"") + " \n\r\n\t ");
  ASSERT_TRUE(p.ok()) << p.error();
}

TEST(ProfileAccepted, ValuePathReservesNoMoreThanItNeeds) {
  // A long list still reads whole past the reserve bound.
  MacroProfile p = testing::empty_profile();
  for (int i = 0; i < 10'100; ++i)
    p.steps.push_back(testing::step("s", Delay{static_cast<std::uint64_t>(i)}));
  auto back = by_value(profile_to_json(p));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, p);
}

}  // namespace
}  // namespace quillon::model
