// Whatever the writers produce reads back equal, on the text path and the value path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

#include "call_read.h"
#include "model/json_read.h"
#include "model/json_write.h"
#include "sample_profiles.h"

namespace quillon::model {
namespace {

using testing::empty_profile;
using testing::every_kind_profile;
using testing::step;

// The checks here are EXPECT because ASSERT can't be used in a function that returns a value.
// After a failed read the result is a default profile, so p is never dereferenced without a value
// and the caller goes on to its own checks.
MacroProfile through_value(const std::string& text) {
  auto p = testing::by_call(text);
  EXPECT_TRUE(p.ok()) << p.error();
  return p ? *p : MacroProfile{};
}

MacroProfile through_text(const std::string& text) {
  auto p = parse_profile_json(text);
  EXPECT_TRUE(p.ok()) << p.error();
  return p ? *p : MacroProfile{};
}

// Four tests pair the two writers with the two read paths, and each runs once for every profile
// listed in the suite below.
class RoundTrip : public ::testing::TestWithParam<MacroProfile> {};

TEST_P(RoundTrip, PrettyTextReadsBack) {
  EXPECT_EQ(through_text(profile_to_pretty_json(GetParam())), GetParam());
}
TEST_P(RoundTrip, CompactTextReadsBack) {
  EXPECT_EQ(through_text(profile_to_json(GetParam())), GetParam());
}
TEST_P(RoundTrip, CompactValueReadsBack) {
  EXPECT_EQ(through_value(profile_to_json(GetParam())), GetParam());
}
TEST_P(RoundTrip, PrettyValueReadsBack) {
  EXPECT_EQ(through_value(profile_to_pretty_json(GetParam())), GetParam());
}

// The empty hotkey is a value that is present, not a missing one, and must come back as an empty
// string rather than as no hotkey. The window title mixes a three-byte UTF-8 dash with quotes that
// need escapes.
MacroProfile with_hotkey_and_target() {
  MacroProfile p = empty_profile();
  p.id = "p2";
  p.hotkey = "";
  p.target_window = "Notepad \xe2\x80\x94 \"x\"";
  return p;
}

// The generated names end in profile0, profile1 and profile2, by position in the list, so putting
// a profile in between renames those after it.
INSTANTIATE_TEST_SUITE_P(Profiles, RoundTrip,
                         ::testing::Values(empty_profile(), every_kind_profile(),
                                           with_hotkey_and_target()),
                         [](const auto& info) { return "profile" + std::to_string(info.index); });

// Every finite float written as confidence comes back as the same float. A sample
// across the whole range of bit patterns, and the edges.
TEST(ConfidenceRoundTrip, FiniteFloatsReadBackExactly) {
  // The seed is fixed and the standard defines the sequence of mt19937, so a failing float turns
  // up again on the next run.
  std::mt19937 rng(12345);
  // The literal 16777217 is 2^24 + 1, which a float can't hold; it is already rounded to 16777216
  // here, before anything is written.
  std::vector<float> values = {0.0F,
                               -0.0F,
                               1.0F,
                               0.8F,
                               0.85F,
                               std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               16777217.0F,
                               std::bit_cast<float>(0x15ae43fdU)};
  // The eleven edges above count towards the 3000, so 2989 are drawn. Patterns that are infinity
  // or NaN are dropped, as JSON has no number for them, and the loop draws again.
  while (values.size() < 3000) {
    // mt19937 draws 32-bit values in a wider type.
    const auto bits = static_cast<std::uint32_t>(rng());
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
  }
  // One step per float, in the same order, so that steps[i] can be compared with values[i] further
  // down.
  MacroProfile p = empty_profile();
  for (float f : values) p.steps.push_back(step("i", WaitForImage{"", f, 1}));
  const MacroProfile by_text = through_text(profile_to_pretty_json(p));
  const MacroProfile by_value = through_value(profile_to_json(p));
  // These must be ASSERT: a failed read gives a profile without steps, and the loop below would
  // index past its end.
  ASSERT_EQ(by_text.steps.size(), values.size());
  ASSERT_EQ(by_value.steps.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float t = std::get<WaitForImage>(by_text.steps[i].action).confidence;
    const float v = std::get<WaitForImage>(by_value.steps[i].action).confidence;
    // The very bits, not equality: -0.0 and 0.0 must stay apart.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    EXPECT_EQ(std::memcmp(&t, &values[i], sizeof t), 0) << values[i];
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    EXPECT_EQ(std::memcmp(&v, &values[i], sizeof v), 0) << values[i];
  }
}

// The list repeats the sample steps in turn, so every kind appears at many positions: 20,000 steps
// over 17 samples are 1176 full rounds and 8 more. The samples are copied before the clear, since
// they come from the same profile that is refilled.
TEST(LargeProfile, LongStepListsReadBack) {
  MacroProfile p = every_kind_profile();
  const std::vector<MacroStep> kinds = p.steps;
  p.steps.clear();
  for (int i = 0; i < 20'000; ++i)
    p.steps.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);
  EXPECT_EQ(through_text(profile_to_pretty_json(p)), p);
  EXPECT_EQ(through_value(profile_to_json(p)), p);
}

}  // namespace
}  // namespace quillon::model
