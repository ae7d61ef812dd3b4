// The pretty form against a reference built another way: the compact form re-indented
// token by token.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/json_write.h"
#include "sample_profiles.h"

namespace quillon::model {
namespace {

using testing::empty_profile;
using testing::every_kind_profile;
using testing::step;

std::string reindented(const std::string& compact) {
  std::string out;
  int level = 0;
  auto newline = [&] {
    out += '\n';
    out.append(static_cast<std::size_t>(level) * 2, ' ');
  };
  for (std::size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    if (c == '"') {
      const std::size_t start = i++;
      while (compact[i] != '"') i += compact[i] == '\\' ? 2U : 1U;
      out.append(compact, start, i - start + 1);
    } else if ((c == '[' || c == '{') && (compact[i + 1] == ']' || compact[i + 1] == '}')) {
      out += c;
      out += compact[++i];
    } else if (c == '[' || c == '{') {
      out += c;
      ++level;
      newline();
    } else if (c == ']' || c == '}') {
      --level;
      newline();
      out += c;
    } else if (c == ',') {
      out += c;
      newline();
    } else if (c == ':') {
      out += ": ";
    } else {
      out += c;
    }
  }
  return out;
}

MacroProfile escapes_everywhere() {
  const std::string odd = "\"\\/\b\f\n\r\t\x01\x1f\x7f \xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80";
  MacroProfile p;
  p.id = odd;
  p.name = odd + odd;
  p.hotkey = odd;
  p.target_window = odd;
  p.steps = {
      step(odd.c_str(), KeyPress{odd}, false, odd.c_str()),
      step("k", KeyDown{odd}),
      step("u", KeyUp{odd}),
      step("t", TypeText{odd}),
      step("p", WaitForPixel{1, 2, odd, 3}),
      step("i", WaitForImage{odd, 0.5F, 4}),
  };
  return p;
}

MacroProfile empty_strings_everywhere() {
  MacroProfile p;
  p.hotkey = "";
  p.target_window = "";
  p.steps = {
      step("", KeyPress{""}),
      step("", KeyDown{""}),
      step("", KeyUp{""}),
      step("", TypeText{""}),
      step("", WaitForPixel{0, 0, "", 0}),
      step("", WaitForImage{"", 0.0F, 0}),
      step("", LoopEnd{}, false),
  };
  return p;
}

// Enough steps of every kind to cross the writer's buffer steps many times over.
MacroProfile many_steps() {
  MacroProfile p = every_kind_profile();
  const std::vector<MacroStep> kinds = p.steps;
  for (int round = 0; round < 400; ++round) {
    for (MacroStep s : kinds) {
      s.id += "-" + std::to_string(round);
      s.enabled = round % 3 != 0;
      p.steps.push_back(std::move(s));
    }
  }
  return p;
}

// Texts that grow six times over when escaped, well past any guess from their length.
MacroProfile texts_past_the_guess() {
  MacroProfile p = empty_profile();
  for (int i = 0; i < 50; ++i) {
    p.steps.push_back(
        step("s", TypeText{std::string(20'000, '\x02')}, true, std::string(5'000, '"').c_str()));
  }
  return p;
}

struct Case {
  const char* name;
  MacroProfile profile;
};

TEST(ProfileToPrettyJson, MatchesTheCompactFormReindented) {
  const std::vector<Case> cases = {
      {"empty steps", empty_profile()},
      {"every kind", every_kind_profile()},
      {"escapes and non-ASCII everywhere", escapes_everywhere()},
      {"empty strings everywhere", empty_strings_everywhere()},
      {"many steps", many_steps()},
      {"texts past the guess", texts_past_the_guess()},
  };
  for (const Case& c : cases) {
    const std::string pretty = profile_to_pretty_json(c.profile);
    const std::string reference = reindented(profile_to_json(c.profile));
    EXPECT_EQ(pretty.size(), reference.size()) << c.name;
    EXPECT_TRUE(pretty == reference) << c.name;
  }
}

}  // namespace
}  // namespace quillon::model
