/*
 * Compares the built-in presets with a table written out by hand, field by field and in order. Ids
 * and times differ from call to call and can't be tabled, so separate tests check the form and
 * uniqueness of the ids and the range of the times. The last test calls the function that makes a
 * single preset on its own.
 */
#include "presets/builtin_presets.h"

#include <gtest/gtest.h>

#include <set>

#include "base/unix_time.h"
#include "model/json_write.h"

namespace quillon {
namespace {

using model::ActionType;
using model::Delay;
using model::KeyPress;
using model::MouseButton;
using model::MouseClick;
using model::MouseDown;
using model::MouseMove;
using model::MouseUp;

// Holds just the parts of a step that are the same on every call. The id is fresh each time, and
// enabled must be true for every step, so neither has a column.
struct Step {
  ActionType action;
  std::string comment;
};

// The name is the full one, with the game in brackets in front. The game is given again on its own
// because it must also be the profile's target window.
struct Expected {
  const char* name;
  const char* game;
  model::HumanizationSettings humanization;
  std::vector<Step> steps;
};

constexpr auto L = MouseButton::Left;
constexpr auto R = MouseButton::Right;

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Rows are matched by index, so a preset that is added or moved must be added or moved
// here at the same place, and the step total in the id test must follow.
const std::vector<Expected>& expected() {
  static const std::vector<Expected> table = {
      {"[Roblox] AFK Movement Loop",
       "Roblox",
       {true, 2, 35, true, 10},
       {{KeyPress{"w"}, "walk forward"},
        {Delay{800}, ""},
        {KeyPress{"space"}, ""},
        {Delay{400}, ""},
        {KeyPress{"d"}, ""},
        {Delay{600}, ""},
        {KeyPress{"space"}, ""},
        {Delay{300}, ""},
        {KeyPress{"s"}, ""},
        {Delay{700}, ""},
        {KeyPress{"a"}, ""},
        {Delay{500}, ""},
        {MouseMove{960, 540}, ""},
        {MouseMove{980, 535}, ""},
        {Delay{8000}, "long idle pause"}}},
      {"[Roblox] Auto Clicker",
       "Roblox",
       {true, 4, 25, false, 5},
       {{MouseClick{960, 540, L},
         "click at center \xE2\x80\x94 move cursor to target before running"},
        {Delay{80}, ""}}},
      {"[Roblox] Simulator Farm",
       "Roblox",
       {true, 6, 20, false, 5},
       {{MouseClick{960, 540, L}, "primary action click"},
        {Delay{120}, ""},
        {MouseClick{960, 540, L}, ""},
        {Delay{120}, ""},
        {MouseClick{960, 540, L}, ""},
        {Delay{1500}, "wait for animation / collect"},
        {KeyPress{"e"}, ""},
        {Delay{500}, ""}}},
      {"[Roblox] Obby Jump Spam",
       "Roblox",
       {true, 0, 15, false, 5},
       {{KeyPress{"w"}, ""},
        {KeyPress{"space"}, ""},
        {Delay{180}, ""},
        {KeyPress{"space"}, ""},
        {Delay{180}, ""}}},
      {"[Minecraft] AFK Fisher",
       "Minecraft",
       {true, 0, 40, false, 5},
       {{MouseClick{960, 540, R}, "cast fishing rod"},
        {Delay{12000}, "wait for fish to bite (avg ~12s)"},
        {MouseClick{960, 540, R}, "reel in"},
        {Delay{600}, ""}}},
      {"[Minecraft] Anti-AFK",
       "Minecraft",
       {true, 0, 30, false, 5},
       {{Delay{25000}, "idle for 25 seconds"},
        {KeyPress{"w"}, "nudge forward"},
        {Delay{200}, ""},
        {KeyPress{"s"}, ""},
        {Delay{200}, ""},
        {KeyPress{"space"}, ""},
        {Delay{400}, ""}}},
      {"[Minecraft] Auto Mine",
       "Minecraft",
       {true, 2, 10, false, 5},
       {{MouseDown{960, 540, L}, "hold to mine"},
        {Delay{1200}, ""},
        {MouseUp{960, 540, L}, "release"},
        {Delay{100}, ""}}},
      {"[Minecraft] Auto Eat",
       "Minecraft",
       {true, 0, 5, false, 5},
       {{MouseDown{960, 540, R}, "hold to eat"},
        {Delay{1800}, ""},
        {MouseUp{960, 540, R}, "done eating"},
        {Delay{400}, ""}}},
      {"[Minecraft] Mob Grinder AFK",
       "Minecraft",
       {true, 5, 15, false, 5},
       {{MouseClick{960, 540, L}, "swing sword"}, {Delay{620}, "wait for attack cooldown"}}},
  };
  return table;
}

// Accepts the lower-case text form only. The size is tested first, since the lines after it index
// into the string. Position 14 holds the version, which must be 4, and position 19 the variant,
// whose top two bits are 10: that leaves 8, 9, a and b.
bool is_uuid_v4(const std::string& id) {
  if (id.size() != 36 || id[14] != '4' || std::string("89ab").find(id[19]) == std::string::npos) {
    return false;
  }
  for (std::size_t i = 0; i < id.size(); ++i) {
    // Dashes at 8, 13, 18 and 23 cut the text into groups of 8, 4, 4, 4 and 12 digits. A dash
    // anywhere else fails as a character that is not a hex digit.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != '-' : std::string("0123456789abcdef").find(id[i]) == std::string::npos) {
      return false;
    }
  }
  return true;
}

TEST(BuiltinPresets, AreTheNineTabledProfilesInOrder) {
  auto list = presets::builtin_presets();
  // A different count stops the test here, because the loop indexes the table with the positions
  // of the list. The step counts are asserted inside the loop for the same reason.
  ASSERT_EQ(list.size(), expected().size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& p = list[i];
    const auto& e = expected()[i];
    // Adds the preset's name to each failure in this round, which would otherwise show only the
    // values that differ.
    SCOPED_TRACE(e.name);
    EXPECT_EQ(p.name, e.name);
    EXPECT_EQ(p.target_window, std::optional<std::string>(e.game));
    EXPECT_EQ(p.hotkey, std::nullopt);
    EXPECT_FALSE(p.background_mode);
    EXPECT_EQ(p.loop_count, 0U);
    EXPECT_EQ(p.humanization, e.humanization);
    ASSERT_EQ(p.steps.size(), e.steps.size());
    for (std::size_t k = 0; k < p.steps.size(); ++k) {
      EXPECT_EQ(p.steps[k].action, e.steps[k].action) << "step " << k;
      EXPECT_EQ(p.steps[k].comment, e.steps[k].comment) << "step " << k;
      EXPECT_TRUE(p.steps[k].enabled);
    }
  }
}

// Every id from two calls goes into one set while count goes up by one for each. The set drops
// duplicates, so equal sizes at the end prove that no id is shared between profiles, steps or
// calls.
TEST(BuiltinPresets, EveryCallHasFreshIdsForEveryProfileAndStep) {
  std::set<std::string> ids;
  std::size_t count = 0;
  for (int call = 0; call < 2; ++call) {
    for (const auto& p : presets::builtin_presets()) {
      ids.insert(p.id);
      EXPECT_TRUE(is_uuid_v4(p.id)) << p.id;
      ++count;
      for (const auto& s : p.steps) {
        ids.insert(s.id);
        EXPECT_TRUE(is_uuid_v4(s.id)) << s.id;
        ++count;
      }
    }
  }
  // 9 profiles and the 51 steps in the table make 60 ids a call, 120 for both. Without this check
  // the comparison below would also hold for empty lists.
  EXPECT_EQ(count, 2U * (9U + 51U));
  EXPECT_EQ(ids.size(), count);
}

TEST(BuiltinPresets, TimesAreWholeSecondsOfTheCall) {
  // The clock is read on both sides of the call, so the times are bounded without a fixed clock.
  std::uint64_t before = unix_seconds_now();
  auto list = presets::builtin_presets();
  std::uint64_t after = unix_seconds_now();
  for (const auto& p : list) {
    EXPECT_GE(p.created_at, before);
    EXPECT_LE(p.updated_at, after);
    EXPECT_LE(p.created_at, p.updated_at);
    // One second of difference is allowed, as the clock may tick between the two times. Both are
    // unsigned, so an updated_at before created_at would wrap to a huge difference and fail here
    // too.
    EXPECT_LE(p.updated_at - p.created_at, 1U);
  }
}

TEST(BuiltinPresets, TheEmDashIsWrittenAsItsUtf8Bytes) {
  std::string json = model::profile_to_json(presets::builtin_presets()[1]);
  EXPECT_NE(json.find("\"comment\":\"click at center \xE2\x80\x94 move cursor"), std::string::npos)
      << json;
}

// The game is passed once and shows up twice, in brackets before the name and as the target
// window.
TEST(MakePreset, FormsTheNameAndTheFixedFields) {
  auto p = presets::make_preset("Own", "Game", {model::new_step(Delay{5})}, {true, 1, 2, true, 3});
  EXPECT_EQ(p.name, "[Game] Own");
  EXPECT_EQ(p.target_window, std::optional<std::string>("Game"));
  EXPECT_EQ(p.loop_count, 0U);
  EXPECT_TRUE(is_uuid_v4(p.id));
  ASSERT_EQ(p.steps.size(), 1U);
  EXPECT_EQ(p.humanization, (model::HumanizationSettings{true, 1, 2, true, 3}));
}

}  // namespace
}  // namespace quillon
