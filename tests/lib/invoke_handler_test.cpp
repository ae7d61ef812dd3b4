/*
 * Sends commands by name to a freshly made application and compares the answers word for word. An
 * answer has three parts: whether the name was recognised, whether the command succeeded, and the
 * text, which is either JSON or an error message. Two tables cover bad arguments. The first passes
 * ready-made JSON values, so it reaches missing keys, wrong types and ranges. The second passes
 * raw text, so it also reaches faults in the JSON itself and shows which fault is reported when
 * several are possible.
 */
#include "lib/invoke_handler.h"

#include <gtest/gtest.h>

#include "call_helper.h"
#include "engine/app_state.h"
#include "json/parse.h"

namespace quillon {
namespace {

using json::Object;
using json::Value;

// Every call builds a new application with an empty profile map, so no case can see state left
// behind by another.
shell::AppHandle make_app() {
  auto app = shell::AppHandle::create();
  app.manage(engine::AppState::with_profiles({}));
  return app;
}

TEST(InvokeHandler, StatusRightAfterStart) {
  auto a = test::call(make_app(), "get_status");
  ASSERT_TRUE(a.handled);
  EXPECT_TRUE(a.ok);
  // The whole string is compared, so key order, the absence of spaces and null for a missing macro
  // id are all part of what is pinned down.
  EXPECT_EQ(
      a.text,
      R"({"running":false,"paused":false,"recording":false,"current_macro_id":null,"current_step":0})");
}

TEST(InvokeHandler, StatusIgnoresArguments) {
  auto a = test::call(make_app(), "get_status", Object{{"x", Value::uint(1)}});
  EXPECT_TRUE(a.ok);
}

TEST(InvokeHandler, NamesAreExact) {
  // Wrong case, a space on either side, the empty name and an unknown name must all come back as
  // not handled, which is different from a handled command that answers with an error.
  for (const char* name : {"Get_status", "get_status ", " get_status", "GET_STATUS", "", "nope"}) {
    EXPECT_FALSE(test::call(make_app(), name).handled) << name;
  }
}

struct ArgCase {
  const char* name;
  const char* cmd;
  Value args;
  const char* error;
};

// GoogleTest finds this overload through the type's namespace and uses it when it prints a
// parameter. Without it, a failure would show the struct as raw bytes.
void PrintTo(const ArgCase& c, std::ostream* os) {
  *os << c.name;
}

class ArgumentErrors : public ::testing::TestWithParam<ArgCase> {};

TEST_P(ArgumentErrors, AnswerWithTheShellsText) {
  const auto& c = GetParam();
  auto a = test::call(make_app(), c.cmd, c.args);
  // A name that isn't recognised stops the case here, so a misspelt command in the table can't be
  // mistaken for an argument error.
  ASSERT_TRUE(a.handled);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, c.error);
}

// The rows cover an absent key, a value of the wrong type and a number out of range. For i32 the
// bounds are just passed: 2147483648 is one above the largest value and -2147483649 one below the
// smallest. A float is refused for u64 even when whole, as 2.0 shows. An empty object is accepted
// as a struct at first and then fails on its first missing field, id. Each row's name becomes part
// of the test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentErrors,
    ::testing::Values(
        ArgCase{"DeleteWithoutId", "delete_profile", Object{},
                "command delete_profile missing required key id"},
        ArgCase{"DeleteIdNotText", "delete_profile", Object{{"id", Value::uint(5)}},
                "invalid args `id` for command `delete_profile`: invalid type: integer `5`, "
                "expected a string"},
        ArgCase{"PresetIndexNegative", "import_preset", Object{{"presetIndex", Value::neg_int(-1)}},
                "invalid args `presetIndex` for command `import_preset`: invalid value: integer "
                "`-1`, expected u64"},
        ArgCase{"PresetIndexFraction", "import_preset",
                Object{{"presetIndex", Value::floating(1.5)}},
                "invalid args `presetIndex` for command `import_preset`: invalid type: floating "
                "point `1.5`, expected u64"},
        ArgCase{"PresetIndexWholeFloat", "import_preset",
                Object{{"presetIndex", Value::floating(2.0)}},
                "invalid args `presetIndex` for command `import_preset`: invalid type: floating "
                "point `2.0`, expected u64"},
        ArgCase{"PixelXTooLarge", "get_pixel_color",
                Object{{"x", Value::uint(2147483648)}, {"y", Value::uint(0)}},
                "invalid args `x` for command `get_pixel_color`: invalid value: integer "
                "`2147483648`, expected i32"},
        ArgCase{"PixelXTooSmall", "get_pixel_color",
                Object{{"x", Value::neg_int(-2147483649LL)}, {"y", Value::uint(0)}},
                "invalid args `x` for command `get_pixel_color`: invalid value: integer "
                "`-2147483649`, expected i32"},
        ArgCase{"PixelWithoutY", "get_pixel_color", Object{{"x", Value::uint(1)}},
                "command get_pixel_color missing required key y"},
        ArgCase{"NameNull", "new_profile", Object{{"name", Value(nullptr)}},
                "invalid args `name` for command `new_profile`: invalid type: null, expected a "
                "string"},
        ArgCase{"HotkeyWithoutProfileId", "set_hotkey", Object{{"hotkey", "Ctrl+K"}},
                "command set_hotkey missing required key profileId"},
        ArgCase{"HotkeyNotText", "set_hotkey", Object{{"profileId", "p"}, {"hotkey", Value(true)}},
                "invalid args `hotkey` for command `set_hotkey`: invalid type: boolean `true`, "
                "expected a string or null"},
        ArgCase{"StartWithoutId", "start_macro", Object{},
                "command start_macro missing required key id"},
        ArgCase{"SaveWithoutProfile", "save_profile", Object{},
                "command save_profile missing required key profile"},
        ArgCase{"SaveProfileNull", "save_profile", Object{{"profile", Value(nullptr)}},
                "invalid args `profile` for command `save_profile`: invalid type: null, expected "
                "struct MacroProfile"},
        ArgCase{"SaveProfileEmpty", "save_profile", Object{{"profile", Object{}}},
                "invalid args `profile` for command `save_profile`: missing field `id`"}),
    [](const ::testing::TestParamInfo<ArgCase>& info) { return std::string(info.param.name); });

// Arguments as the page sends them: a text that is parsed by the command that reads it,
// save_profile's by its own reader. Every fault of the text reads as the call parser
// words it.
struct TextCase {
  const char* name;
  const char* cmd;
  // Both texts are owned strings because several rows are joined at run time; a plain pointer into
  // such a temporary would dangle.
  std::string args;
  std::string error;  // empty: the call parser's text for args
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class TextArguments : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextArguments, AnswerWithTheShellsText) {
  const auto& c = GetParam();
  std::string expected = c.error;
  // The parser is run here on the same text to get its message, which the command must repeat
  // behind its own prefix. The assertion catches a row that leaves the error empty although its
  // text parses, since there would be no message to quote.
  if (expected.empty()) {
    auto parsed = json::parse(c.args);
    ASSERT_FALSE(parsed.ok()) << c.args;
    expected = "invalid args for command " + std::string(c.cmd) + ": " + parsed.error();
  }
  auto a = test::call_text(make_app(), c.cmd, c.args);
  ASSERT_TRUE(a.handled);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, expected);
}

// A complete, valid profile. Its last character is the brace that closes the profile itself, so
// cutting off one character leaves room to append another member.
const std::string kProfileText =
    R"({"id":"p","name":"n","hotkey":null,"target_window":null,"background_mode":false,)"
    R"("steps":[],"loop_count":1,"created_at":0,"updated_at":0,"humanization":)"
    R"({"enabled":false,"click_jitter_px":0,"delay_variance_pct":0,"bezier_movement":false,)"
    R"("move_speed_ms":0}})";

// The name is inserted as raw JSON, so 5 gives a number and a string must bring its own quotes.
// The profile then holds name twice, first "n" and then the given value, and the two closing
// braces end the profile and the call's object.
std::string profile_named(const std::string& name) {
  return R"({"profile":)" + kProfileText.substr(0, kProfileText.size() - 1) + R"(,"name":)" + name +
         "}}";
}

// Rows with an empty error contain text the parser rejects, and that fault comes before any
// complaint about a value: null followed by a stray x reports the x, not the null. The other rows
// are valid JSON and spell out their message. With repeated keys the last one counts, so a good
// profile followed by null fails as null. Even get_status, which accepts unknown keys, refuses
// text that is broken or isn't an object.
INSTANTIATE_TEST_SUITE_P(
    Table, TextArguments,
    ::testing::Values(
        TextCase{"SaveTruncated", "save_profile", R"({"profile":)", ""},
        TextCase{"SaveTrailing", "save_profile", R"({"profile":null} x)", ""},
        TextCase{"SaveTooDeep", "save_profile", R"({"profile":)" + std::string(200, '['), ""},
        TextCase{"SaveNoObject", "save_profile", "[]",
                 "invalid args for command save_profile: expected an object"},
        TextCase{"SaveLaterKeyWins", "save_profile",
                 R"({"profile":)" + kProfileText + R"(,"profile":null})",
                 "invalid args `profile` for command `save_profile`: invalid type: null, "
                 "expected struct MacroProfile"},
        TextCase{"SaveLaterMemberWins", "save_profile", profile_named("5"),
                 "invalid args `profile` for command `save_profile`: invalid type: integer `5`, "
                 "expected a string"},
        // Half a surrogate pair anywhere in the call's text, read or passed over.
        TextCase{"SaveHalfPairInName", "save_profile", profile_named(R"("\ud800")"), ""},
        TextCase{"SaveHalfPairInExtraMember", "save_profile",
                 R"({"profile":)" + kProfileText.substr(0, kProfileText.size() - 1) +
                     R"(,"note":"\udc00"}})",
                 ""},
        TextCase{"SaveHalfPairInExtraKey", "save_profile",
                 R"({"profile":)" + kProfileText.substr(0, kProfileText.size() - 1) +
                     R"(,"\ud800x":1}})",
                 ""},
        TextCase{"SaveHalfPairBesideProfile", "save_profile",
                 R"({"other":["\ud83d"],"profile":)" + kProfileText + "}", ""},
        TextCase{"StatusTruncated", "get_status", "{", ""},
        TextCase{"StatusNoObject", "get_status", "5",
                 "invalid args for command get_status: expected an object"},
        TextCase{"DeleteHalfPair", "delete_profile", R"({"id":"x","y":"\udc00"})", ""},
        TextCase{"StartTruncated", "start_macro", R"({"id":)", ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon
