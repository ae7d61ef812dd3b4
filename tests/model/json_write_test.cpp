#include "model/json_write.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <regex>

#include "sample_profiles.h"

namespace quillon::model {
namespace {

using testing::empty_profile;
using testing::every_kind_profile;
using testing::step;

TEST(ProfileToJson, EmptyProfile) {
  EXPECT_EQ(profile_to_json(empty_profile()),
            R"({"id":"p1","name":"Empty","hotkey":null,"target_window":null,)"
            R"("background_mode":false,"steps":[],"loop_count":0,"created_at":0,"updated_at":0,)"
            R"("humanization":{"enabled":false,"click_jitter_px":0,"delay_variance_pct":0,)"
            R"("bezier_movement":false,"move_speed_ms":0}})");
}

TEST(ProfileToJson, EveryKindLimitsAndEscapes) {
  EXPECT_EQ(
      profile_to_json(every_kind_profile()),
      "{\"id\":\"0b6f2c1e-8d1a-4c7e-9b3f-2a5d6e7f8a9b\","
      "\"name\":\"All \\\"kinds\\\" \xe2\x80\x94 \xc3\xa9t\xc3\xa9\","
      "\"hotkey\":\"Ctrl+Shift+K\",\"target_window\":\"\",\"background_mode\":true,\"steps\":["
      "{\"id\":\"s0\",\"action\":{\"type\":\"MouseMove\",\"data\":{\"x\":-2147483648,\"y\":"
      "2147483647}},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s1\",\"action\":{\"type\":\"MouseClick\",\"data\":{\"x\":-5,\"y\":7,\"button\":"
      "\"Left\"}},\"enabled\":false,\"comment\":\"q\\\" b\\\\ t\\t n\\n u\\u0001 \xe2\x80\x94\"},"
      "{\"id\":\"s2\",\"action\":{\"type\":\"MouseDown\",\"data\":{\"x\":0,\"y\":0,\"button\":"
      "\"Right\"}},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s3\",\"action\":{\"type\":\"MouseUp\",\"data\":{\"x\":1,\"y\":2,\"button\":"
      "\"Middle\"}},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s4\",\"action\":{\"type\":\"Scroll\",\"data\":{\"x\":3,\"y\":4,\"direction\":"
      "\"Left\",\"amount\":-3}},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s5\",\"action\":{\"type\":\"KeyPress\",\"data\":{\"key\":\"Enter\"}},"
      "\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s6\",\"action\":{\"type\":\"KeyDown\",\"data\":{\"key\":\"Shift\"}},"
      "\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s7\",\"action\":{\"type\":\"KeyUp\",\"data\":{\"key\":\"\"}},"
      "\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s8\",\"action\":{\"type\":\"TypeText\",\"data\":{\"text\":\"h\xc3\xa9llo "
      "\xf0\x9f\x98\x80 / \\r\\f\\b\"}},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s9\",\"action\":{\"type\":\"Delay\",\"data\":{\"ms\":18446744073709551615}},"
      "\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s10\",\"action\":{\"type\":\"WaitForPixel\",\"data\":{\"x\":-1,\"y\":-2,"
      "\"color\":\"#FFAA00\",\"timeout_ms\":0}},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s11\",\"action\":{\"type\":\"WaitForImage\",\"data\":{\"template_b64\":"
      "\"iVBORw0KGgo=\",\"confidence\":0.8,\"timeout_ms\":18446744073709551615}},"
      "\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s12\",\"action\":{\"type\":\"LoopStart\",\"data\":{\"count\":4294967295}},"
      "\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s13\",\"action\":{\"type\":\"LoopEnd\"},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s14\",\"action\":{\"type\":\"Scroll\",\"data\":{\"x\":0,\"y\":0,\"direction\":"
      "\"Up\",\"amount\":0}},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s15\",\"action\":{\"type\":\"Scroll\",\"data\":{\"x\":0,\"y\":0,\"direction\":"
      "\"Down\",\"amount\":1}},\"enabled\":true,\"comment\":\"\"},"
      "{\"id\":\"s16\",\"action\":{\"type\":\"Scroll\",\"data\":{\"x\":0,\"y\":0,\"direction\":"
      "\"Right\",\"amount\":2}},\"enabled\":true,\"comment\":\"\"}],"
      "\"loop_count\":4294967295,\"created_at\":0,\"updated_at\":18446744073709551615,"
      "\"humanization\":{\"enabled\":true,\"click_jitter_px\":4294967295,"
      "\"delay_variance_pct\":35,\"bezier_movement\":true,\"move_speed_ms\":"
      "18446744073709551615}}");
}

TEST(ProfileToPrettyJson, Layout) {
  MacroProfile p = empty_profile();
  p.hotkey = "";
  p.steps = {step("a", Delay{500}), step("b", LoopEnd{})};
  EXPECT_EQ(profile_to_pretty_json(p),
            "{\n"
            "  \"id\": \"p1\",\n"
            "  \"name\": \"Empty\",\n"
            "  \"hotkey\": \"\",\n"
            "  \"target_window\": null,\n"
            "  \"background_mode\": false,\n"
            "  \"steps\": [\n"
            "    {\n"
            "      \"id\": \"a\",\n"
            "      \"action\": {\n"
            "        \"type\": \"Delay\",\n"
            "        \"data\": {\n"
            "          \"ms\": 500\n"
            "        }\n"
            "      },\n"
            "      \"enabled\": true,\n"
            "      \"comment\": \"\"\n"
            "    },\n"
            "    {\n"
            "      \"id\": \"b\",\n"
            "      \"action\": {\n"
            "        \"type\": \"LoopEnd\"\n"
            "      },\n"
            "      \"enabled\": true,\n"
            "      \"comment\": \"\"\n"
            "    }\n"
            "  ],\n"
            "  \"loop_count\": 0,\n"
            "  \"created_at\": 0,\n"
            "  \"updated_at\": 0,\n"
            "  \"humanization\": {\n"
            "    \"enabled\": false,\n"
            "    \"click_jitter_px\": 0,\n"
            "    \"delay_variance_pct\": 0,\n"
            "    \"bezier_movement\": false,\n"
            "    \"move_speed_ms\": 0\n"
            "  }\n"
            "}");
}

TEST(ProfileToPrettyJson, EmptyStepsStayOnTheKeyLine) {
  const std::string text = profile_to_pretty_json(empty_profile());
  EXPECT_NE(text.find("\n  \"steps\": [],\n"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

// Removing the whitespace between tokens of the pretty form gives the compact form.
TEST(ProfileToPrettyJson, SameTokensAsCompact) {
  const MacroProfile p = every_kind_profile();
  const std::string pretty = profile_to_pretty_json(p);
  std::string squeezed;
  bool in_string = false;
  for (std::size_t i = 0; i < pretty.size(); ++i) {
    const char c = pretty[i];
    if (in_string) {
      squeezed += c;
      if (c == '\\') {
        squeezed += pretty[++i];
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
      squeezed += c;
    } else if (c != ' ' && c != '\n') {
      squeezed += c;
    }
  }
  EXPECT_EQ(squeezed, profile_to_json(p));
}

struct ConfidenceCase {
  float value;
  const char* written;
};

std::ostream& operator<<(std::ostream& os, const ConfidenceCase& c) {
  return os << c.written;
}

class ConfidenceForms : public ::testing::TestWithParam<ConfidenceCase> {};

TEST_P(ConfidenceForms, Written) {
  MacroStep s = step("i", WaitForImage{"", GetParam().value, 1});
  EXPECT_EQ(
      step_list_to_json({s}),
      std::string(R"([{"id":"i","action":{"type":"WaitForImage","data":{"template_b64":"",)") +
          R"("confidence":)" + GetParam().written +
          R"(,"timeout_ms":1}},"enabled":true,"comment":""}])");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfidenceForms,
    ::testing::Values(ConfidenceCase{0.8F, "0.8"}, ConfidenceCase{1.0F, "1.0"},
                      ConfidenceCase{0.0F, "0.0"}, ConfidenceCase{-0.0F, "-0.0"},
                      ConfidenceCase{0.85F, "0.85"}, ConfidenceCase{0.1F, "0.1"},
                      ConfidenceCase{16777216.0F, "16777216.0"}, ConfidenceCase{1e10F, "1e+10"},
                      ConfidenceCase{std::numeric_limits<float>::max(), "3.4028235e+38"},
                      ConfidenceCase{std::numeric_limits<float>::denorm_min(), "1e-45"},
                      // Through a double first, this shortest text would read back as
                      // the next float; the readers take the float nearest to the text.
                      ConfidenceCase{std::bit_cast<float>(0x15ae43fdU), "7.038531e-26"},
                      ConfidenceCase{std::bit_cast<float>(0x95ae43fdU), "-7.038531e-26"},
                      ConfidenceCase{std::numeric_limits<float>::infinity(), "null"},
                      ConfidenceCase{-std::numeric_limits<float>::infinity(), "null"},
                      ConfidenceCase{std::numeric_limits<float>::quiet_NaN(), "null"}));

TEST(ProfileToPrettyJson, TextsLongerThanTheSizeGuessAreWrittenWhole) {
  // One step whose text grows six times over when escaped: far past the guess.
  MacroProfile p = empty_profile();
  p.steps.push_back(step("s", TypeText{std::string(100'000, '\x01') + "end"}));
  for (const std::string& text : {profile_to_pretty_json(p), profile_to_json(p)}) {
    const std::size_t at = text.find("\\u0001");
    ASSERT_NE(at, std::string::npos);
    std::string escaped;
    for (int i = 0; i < 100'000; ++i) escaped += "\\u0001";
    EXPECT_EQ(text.substr(at, escaped.size() + 4), escaped + "end\"");
    EXPECT_EQ(text.back(), '}');
  }
}

TEST(StepListToJson, EmptyAndLoopEnd) {
  EXPECT_EQ(step_list_to_json({}), "[]");
  EXPECT_EQ(step_list_to_json({step("e", LoopEnd{})}),
            R"([{"id":"e","action":{"type":"LoopEnd"},"enabled":true,"comment":""}])");
}

TEST(ProfileListToJson, ProfilesInListOrder) {
  MacroProfile a = empty_profile();
  MacroProfile b = empty_profile();
  b.id = "p2";
  EXPECT_EQ(profile_list_to_json({}), "[]");
  EXPECT_EQ(profile_list_to_json({a, b}),
            "[" + profile_to_json(a) + "," + profile_to_json(b) + "]");
}

TEST(NewStep, FreshIdEnabledAndComment) {
  const std::regex uuid_v4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const MacroStep a = new_step(Delay{5});
  const MacroStep b = new_step_with_comment(LoopEnd{}, "note");
  EXPECT_TRUE(std::regex_match(a.id, uuid_v4)) << a.id;
  EXPECT_NE(a.id, b.id);
  EXPECT_TRUE(a.enabled);
  EXPECT_EQ(a.comment, "");
  EXPECT_EQ(a.action, ActionType{Delay{5}});
  EXPECT_EQ(b.comment, "note");
  EXPECT_TRUE(b.enabled);
}

}  // namespace
}  // namespace quillon::model
