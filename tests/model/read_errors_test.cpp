// Every malformed profile is refused with its whole error text, on each path where the
// input can arrive: a file's text (the text followed by its position) and a call's
// value, read through the call's document and checked against a parsed Value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "call_read.h"
#include "model/json_read.h"
#include "profile_text.h"

namespace quillon::model {
namespace {

using namespace testing;  // NOLINT

// A path on which the input can't arrive (the shell's parser refuses it first).
constexpr const char* kNotThere = "-";

struct ErrorCase {
  std::string text;
  std::string text_error;  // without the position
  // kNotThere when the call parser refuses the text, empty when a call reads it.
  std::string value_error;
};

ErrorCase both(std::string text, std::string error) {
  return ErrorCase{std::move(text), error, error};
}

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.text;
}

class ReadErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReadErrors, TextPath) {
  const ErrorCase& c = GetParam();
  auto p = parse_profile_json(c.text);
  ASSERT_FALSE(p.ok()) << c.text;
  static const std::regex position(" at line [0-9]+ column [0-9]+$");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(p.error(), m, position)) << p.error();
  EXPECT_EQ(p.error().substr(0, static_cast<std::size_t>(m.position())), c.text_error);
}

TEST_P(ReadErrors, ValuePath) {
  const ErrorCase& c = GetParam();
  auto p = testing::by_call(c.text);
  if (c.value_error == kNotThere) {
    EXPECT_FALSE(p.ok());
    EXPECT_THAT(p.error(), ::testing::StartsWith("call parser: "));
    return;
  }
  ASSERT_FALSE(!p.ok() && p.error().rfind("call parser: ", 0) == 0) << p.error();
  if (c.value_error.empty()) {
    EXPECT_TRUE(p.ok()) << p.error();
    return;
  }
  ASSERT_FALSE(p.ok()) << c.text;
  EXPECT_EQ(p.error(), c.value_error);
}

const std::string kBadStep = object(step_fields(R"({"type":"LoopEnd"})"));
const std::string kKinds =
    "expected one of `MouseMove`, `MouseClick`, `MouseDown`, `MouseUp`, `Scroll`, `KeyPress`, "
    "`KeyDown`, `KeyUp`, `TypeText`, `Delay`, `WaitForPixel`, `WaitForImage`, `LoopStart`, "
    "`LoopEnd`";
const std::string kButtons = "expected one of `Left`, `Right`, `Middle`";
const std::string kDirections = "expected one of `Up`, `Down`, `Left`, `Right`";
const std::string kArray10 = R"("a","b",null,null,false,[],1,0,0,[true,2,35,true,10])";

std::string click(const std::string& data, bool data_first = false) {
  return profile_with_action(data_first ? R"({"data":)" + data + R"(,"type":"MouseClick"})"
                                        : R"({"type":"MouseClick","data":)" + data + "}");
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ReadErrors,
    ::testing::Values(
        // The whole document.
        ErrorCase{"", "EOF while parsing a value", kNotThere},
        ErrorCase{" \n\t\r ", "EOF while parsing a value", kNotThere},
        ErrorCase{profile_with("id", "\"p\"") + " x", "trailing characters", kNotThere},
        ErrorCase{profile_with("id", "\"p\"") + profile_with("id", "\"q\""), "trailing characters",
                  kNotThere},
        // A NUL byte is no white space, at the end either.
        ErrorCase{profile_with("id", "\"p\"") + std::string(1, '\0'), "trailing characters",
                  kNotThere},
        ErrorCase{profile_with("id", "\"p\"") + std::string(" \0{}", 4), "trailing characters",
                  kNotThere},
        ErrorCase{"\xef\xbb\xbf" + profile_with("id", "\"p\""), "expected value", kNotThere},
        ErrorCase{profile_with("id", "\"p\"").substr(0, 40), "EOF while parsing a string",
                  kNotThere},
        ErrorCase{"\f" + profile_with("id", "\"p\""), "expected value", kNotThere},
        both("5", "invalid type: integer `5`, expected struct MacroProfile"),
        both("null", "invalid type: null, expected struct MacroProfile"),
        both("\"p\"", "invalid type: string \"p\", expected struct MacroProfile"),
        // Required keys, in declared order.
        both("{}", "missing field `id`"),
        both(profile_without("humanization"), "missing field `humanization`"),
        both(profile_without("name"), "missing field `name`"),
        both(object(without(without(profile_fields(), "steps"), "updated_at")),
             "missing field `steps`"),
        both(profile_with_step(object(without(step_fields("{\"type\":\"LoopEnd\"}"), "comment"))),
             "missing field `comment`"),
        both(object(set(without(profile_fields(), "id"), "ID", "\"p\"")), "missing field `id`"),
        both(profile_with("humanization",
                          R"({"enabled":true,"click_jitter_px":0,"delay_variance_pct":0})"),
             "missing field `bezier_movement`"),
        // Kinds of values.
        both(profile_with_step(object(set(step_fields("{\"type\":\"LoopEnd\"}"), "comment",
                                          "null"))),
             "invalid type: null, expected a string"),
        both(profile_with("background_mode", "0"), "invalid type: integer `0`, expected a boolean"),
        both(profile_with("background_mode", "1"), "invalid type: integer `1`, expected a boolean"),
        both(profile_with("background_mode", "\"true\""),
             "invalid type: string \"true\", expected a boolean"),
        both(profile_with("background_mode", "null"), "invalid type: null, expected a boolean"),
        both(profile_with("hotkey", "5"), "invalid type: integer `5`, expected a string"),
        both(profile_with("target_window", "false"),
             "invalid type: boolean `false`, expected a string"),
        both(profile_with("name", "[]"), "invalid type: sequence, expected a string"),
        both(profile_with("id", "{}"), "invalid type: map, expected a string"),
        both(profile_with("steps", "{}"), "invalid type: map, expected a sequence"),
        both(profile_with("steps", "null"), "invalid type: null, expected a sequence"),
        both(profile_with("steps", "[5]"), "invalid type: integer `5`, expected struct MacroStep"),
        both(profile_with("steps", "[" + kBadStep + ",null]"),
             "invalid type: null, expected struct MacroStep"),
        both(profile_with("humanization", "5"),
             "invalid type: integer `5`, expected struct HumanizationSettings"),
        both(profile_with("humanization", "null"),
             "invalid type: null, expected struct HumanizationSettings"),
        // Number classes and ranges.
        both(profile_with("created_at", "100.5"),
             "invalid type: floating point `100.5`, expected u64"),
        both(profile_with("created_at", "5.0"), "invalid type: floating point `5.0`, expected u64"),
        both(profile_with("created_at", "1e3"),
             "invalid type: floating point `1000.0`, expected u64"),
        both(profile_with("created_at", "-0"), "invalid type: floating point `-0.0`, expected u64"),
        both(profile_with("created_at", "-1"), "invalid value: integer `-1`, expected u64"),
        both(profile_with("updated_at", "18446744073709551616"),
             "invalid type: floating point `18446744073709552000.0`, expected u64"),
        both(profile_with("loop_count", "4294967296"),
             "invalid value: integer `4294967296`, expected u32"),
        both(profile_with("loop_count", "-9223372036854775808"),
             "invalid value: integer `-9223372036854775808`, expected u32"),
        both(profile_with("humanization", "[true,4294967296,35,true,10]"),
             "invalid value: integer `4294967296`, expected u32"),
        both(profile_with("humanization", "[true,2,35,true,-10]"),
             "invalid value: integer `-10`, expected u64"),
        // Array forms.
        both("[" + kArray10.substr(0, kArray10.rfind(",[")) + "]",
             "invalid length 9, expected struct MacroProfile with 10 elements"),
        both("[]", "invalid length 0, expected struct MacroProfile with 10 elements"),
        ErrorCase{"[" + kArray10 + ",1]", "trailing characters",
                  "invalid length 11, expected fewer elements in array"},
        ErrorCase{"[" + kArray10 + ",]", "trailing comma", kNotThere},
        both(profile_with("humanization", "[true,2,35,true]"),
             "invalid length 4, expected struct HumanizationSettings with 5 elements"),
        ErrorCase{profile_with("humanization", "[true,2,35,true,10,11]"), "trailing characters",
                  "invalid length 6, expected fewer elements in array"},
        both(profile_with("steps", R"([["s",{"type":"LoopEnd"},true]])"),
             "invalid length 3, expected struct MacroStep with 4 elements"),
        ErrorCase{profile_with("steps", R"([["s",{"type":"LoopEnd"},true,"",5]])"),
                  "trailing characters", "invalid length 5, expected fewer elements in array"},
        // Duplicate keys: refused in a text; in a call the later value is read.
        ErrorCase{"{\"name\":\"a\"," + object(profile_fields()).substr(1), "duplicate field `name`",
                  ""},
        ErrorCase{"{\"hotkey\":null," + object(profile_fields()).substr(1),
                  "duplicate field `hotkey`", ""},
        ErrorCase{profile_with_step("{\"id\":\"t\"," + object(step_fields("null")).substr(1)),
                  "duplicate field `id`",
                  "invalid type: null, expected adjacently tagged enum ActionType"},
        // The first fault: in a text as written, in a call by key order.
        ErrorCase{object(set(set(profile_fields(), "updated_at", "2.5"), "name", "5")),
                  "invalid type: integer `5`, expected a string",
                  "invalid type: integer `5`, expected a string"},
        ErrorCase{object({{"updated_at", "2.5"}, {"name", "5"}}),
                  "invalid type: floating point `2.5`, expected u64",
                  "invalid type: integer `5`, expected a string"},
        ErrorCase{object({{"steps", "5"}, {"id", "5"}}),
                  "invalid type: integer `5`, expected a sequence",
                  "invalid type: integer `5`, expected a string"}));

// Actions inside a profile's step; the reader's text passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Action, ReadErrors,
    ::testing::Values(
        both(profile_with_action("null"),
             "invalid type: null, expected adjacently tagged enum ActionType"),
        both(profile_with_action("5"),
             "invalid type: integer `5`, expected adjacently tagged enum ActionType"),
        both(profile_with_action("\"Delay\""),
             "invalid type: string \"Delay\", expected adjacently tagged enum ActionType"),
        both(profile_with_action("{}"), "missing field `type`"),
        both(profile_with_action(R"({"data":{"ms":500}})"), "missing field `type`"),
        both(profile_with_action(R"({"type":"Delay"})"), "missing field `data`"),
        both(profile_with_action(R"({"type":"Delay","x":1})"), "missing field `data`"),
        both(profile_with_action(R"({"type":"Delay","data":null})"),
             "invalid type: null, expected struct variant ActionType::Delay"),
        both(profile_with_action(R"({"type":"Delay","data":[500]})"),
             "invalid type: sequence, expected struct variant ActionType::Delay"),
        both(profile_with_action(R"({"data":[500],"type":"Delay"})"),
             "invalid type: sequence, expected struct variant ActionType::Delay"),
        both(profile_with_action(R"({"type":"Delay","data":5})"),
             "invalid type: integer `5`, expected struct variant ActionType::Delay"),
        both(profile_with_action(R"({"type":"delay","data":{"ms":5}})"),
             "unknown variant `delay`, " + kKinds),
        both(profile_with_action(R"({"type":{"delay":null},"data":{"ms":5}})"),
             "unknown variant `delay`, " + kKinds),
        both(profile_with_action(R"({"type":{},"data":{"ms":5}})"),
             "invalid value: map, expected map with a single key"),
        both(profile_with_action(R"({"type":{"Delay":null,"LoopEnd":null},"data":{"ms":5}})"),
             "invalid value: map, expected map with a single key"),
        both(profile_with_action(R"({"type":{"Delay":5},"data":{"ms":5}})"),
             "invalid type: integer `5`, expected unit"),
        both(profile_with_action(R"({"type":{"Delay":{}},"data":{"ms":5}})"),
             "invalid type: map, expected unit"),
        both(profile_with_action(R"({"type":5,"data":{"ms":5}})"),
             "invalid type: integer `5`, expected string or map"),
        both(profile_with_action(R"({"type":["Delay"],"data":{"ms":5}})"),
             "invalid type: sequence, expected string or map"),
        // The kind's name is checked before its data, in both orders.
        both(profile_with_action(R"({"data":{"ms":"x"},"type":"Nope"})"),
             "unknown variant `Nope`, " + kKinds),
        both(profile_with_action(R"({"data":5,"type":"Nope"})"),
             "unknown variant `Nope`, " + kKinds),
        both(profile_with_action(R"({"type":"LoopEnd","data":{}})"),
             "invalid type: map, expected unit variant ActionType::LoopEnd"),
        both(profile_with_action(R"({"data":[],"type":"LoopEnd"})"),
             "invalid type: sequence, expected unit variant ActionType::LoopEnd"),
        both(profile_with_action(R"({"type":"LoopEnd","data":0})"),
             "invalid type: integer `0`, expected unit variant ActionType::LoopEnd"),
        // Duplicates: refused in a text, the later value in a call.
        ErrorCase{profile_with_action(R"({"type":"Delay","type":"Delay","data":{"ms":5}})"),
                  "duplicate field `type`", ""},
        ErrorCase{profile_with_action(R"({"type":"Delay","data":{"ms":1},"type":"Delay"})"),
                  "duplicate field `type`", ""},
        ErrorCase{profile_with_action(R"({"type":"Delay","data":{"ms":1},"data":{"ms":"x"}})"),
                  "duplicate field `data`", "invalid type: string \"x\", expected u64"},
        ErrorCase{profile_with_action(R"({"data":{"ms":1},"data":{"ms":"x"},"type":"Delay"})"),
                  "duplicate field `data`", "invalid type: string \"x\", expected u64"},
        ErrorCase{profile_with_action(R"({"type":"Delay","data":{"ms":1,"ms":"x"}})"),
                  "duplicate field `ms`", "invalid type: string \"x\", expected u64"},
        ErrorCase{profile_with_action(R"({"data":{"ms":1,"ms":"x"},"type":"Delay"})"),
                  "duplicate field `ms`", "invalid type: string \"x\", expected u64"},
        // Array form.
        both(profile_with_action("[]"),
             "invalid length 0, expected adjacently tagged enum ActionType"),
        both(profile_with_action(R"(["LoopEnd"])"),
             "invalid length 1, expected adjacently tagged enum ActionType"),
        both(profile_with_action(R"([{"Delay":null},{"ms":5}])"),
             "invalid type: map, expected variant identifier"),
        both(profile_with_action(R"([5,{"ms":5}])"),
             "invalid type: integer `5`, expected variant identifier"),
        both(profile_with_action(R"(["Wait",{"ms":5}])"), "unknown variant `Wait`, " + kKinds),
        ErrorCase{profile_with_action(R"(["Delay",{"ms":5},1])"), "trailing characters",
                  "invalid length 3, expected fewer elements in array"},
        both(profile_with_action(R"(["LoopEnd",{}])"),
             "invalid type: map, expected unit variant ActionType::LoopEnd"),
        both(profile_with_action(R"(["Delay",null])"),
             "invalid type: null, expected struct variant ActionType::Delay"),
        // Data members.
        both(click("{}"), "missing field `x`"),
        both(click(R"({"x":1,"y":2})"), "missing field `button`"),
        both(click(R"({"y":2,"button":"Left"})"), "missing field `x`"),
        both(click(R"({"x":1,"y":2,"button":"left"})"), "unknown variant `left`, " + kButtons),
        both(click(R"({"x":1,"y":2,"button":5})"),
             "invalid type: integer `5`, expected string or map"),
        both(click(R"({"x":1,"y":2,"button":{}})"),
             "invalid value: map, expected map with a single key"),
        both(click(R"({"x":1,"y":2,"button":{"Left":null,"Right":null}})"),
             "invalid value: map, expected map with a single key"),
        both(click(R"({"x":1,"y":2,"button":{"Left":5}})"),
             "invalid type: integer `5`, expected unit"),
        both(click(R"({"x":1,"y":2,"button":{"left":null}})"),
             "unknown variant `left`, " + kButtons),
        // An empty object for a button only where the data was held until the name came.
        ErrorCase{click(R"({"x":1,"y":2,"button":{"Left":{}}})"),
                  "invalid type: map, expected unit", ""},
        both(profile_with_action(R"(["MouseClick",{"x":1,"y":2,"button":{"Left":{}}}])"),
             "invalid type: map, expected unit"),
        both(profile_with_action(
                 R"({"type":"Scroll","data":{"x":1,"y":2,"direction":"left","amount":1}})"),
             "unknown variant `left`, " + kDirections),
        both(click(R"({"x":2147483648,"y":2,"button":"Left"})"),
             "invalid value: integer `2147483648`, expected i32"),
        both(click(R"({"x":-2147483649,"y":2,"button":"Left"})"),
             "invalid value: integer `-2147483649`, expected i32"),
        both(click(R"({"x":1.5,"y":2,"button":"Left"})"),
             "invalid type: floating point `1.5`, expected i32"),
        both(click(R"({"x":"5","y":2,"button":"Left"})"),
             "invalid type: string \"5\", expected i32"),
        // Two faulty members: in a text the first written, in a call the first by key.
        ErrorCase{click(R"({"x":1.5,"button":"left"})"),
                  "invalid type: floating point `1.5`, expected i32",
                  "unknown variant `left`, " + kButtons},
        ErrorCase{click(R"({"x":1.5,"button":"left"})", /*data_first=*/true),
                  "invalid type: floating point `1.5`, expected i32",
                  "unknown variant `left`, " + kButtons},
        both(profile_with_action(R"({"type":"LoopStart","data":{"count":4294967296}})"),
             "invalid value: integer `4294967296`, expected u32"),
        both(profile_with_action(R"({"type":"LoopStart","data":{"count":-1}})"),
             "invalid value: integer `-1`, expected u32"),
        both(profile_with_action(R"({"type":"LoopStart","data":{"count":3.0}})"),
             "invalid type: floating point `3.0`, expected u32"),
        both(profile_with_action(R"({"type":"Delay","data":{"ms":-1}})"),
             "invalid value: integer `-1`, expected u64"),
        both(profile_with_action(R"({"type":"Delay","data":{"ms":-0}})"),
             "invalid type: floating point `-0.0`, expected u64"),
        both(profile_with_action(R"({"type":"KeyPress","data":{"key":null}})"),
             "invalid type: null, expected a string"),
        both(profile_with_action(R"({"type":"TypeText","data":{"text":1}})"),
             "invalid type: integer `1`, expected a string"),
        both(
            profile_with_action(
                R"({"type":"WaitForImage","data":{"template_b64":"","confidence":null,"timeout_ms":1}})"),
            "invalid type: null, expected f32"),
        both(
            profile_with_action(
                R"({"type":"WaitForImage","data":{"template_b64":"","confidence":"0.5","timeout_ms":1}})"),
            "invalid type: string \"0.5\", expected f32"),
        both(
            profile_with_action(
                R"({"type":"WaitForImage","data":{"template_b64":"","confidence":1e39,"timeout_ms":1}})"),
            "invalid value: floating point `1e+39`, expected f32"),
        both(
            profile_with_action(
                R"({"type":"WaitForImage","data":{"template_b64":"","confidence":-3.5e38,"timeout_ms":1}})"),
            "invalid value: floating point `-3.5e+38`, expected f32"),
        both(profile_with_action(
                 R"({"type":"WaitForPixel","data":{"x":1,"y":2,"color":"#FFFFFF"}})"),
             "missing field `timeout_ms`")));

}  // namespace
}  // namespace quillon::model
