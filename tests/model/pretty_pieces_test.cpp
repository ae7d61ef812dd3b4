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

std::vector<std::string> pieces_of(const MacroProfile& p, std::size_t piece) {
  std::vector<std::string> pieces;
  write_pretty_json(p, piece, [&](std::string_view s) { pieces.emplace_back(s); });
  return pieces;
}

const std::string kBigText = std::string(200'000, 'x') + "\"\n\x01";

// A profile whose steps are many, with one much larger than a small piece among them.
MacroProfile long_profile() {
  MacroProfile p = every_kind_profile();
  for (int i = 0; i < 1000; ++i) p.steps.push_back(step("s", MouseMove{i, -i}, i % 2 == 0));
  p.steps.push_back(step("big", TypeText{kBigText}, true, "middle"));
  for (int i = 0; i < 1000; ++i) p.steps.push_back(step("t", MouseMove{-i, i}, i % 2 == 1));
  return p;
}

TEST(PrettyPieces, JoinedTheyAreTheWholeTextForAnyPieceSize) {
  const MacroProfile profiles[] = {empty_profile(), every_kind_profile(), long_profile()};
  // 1 byte: every step comes as a piece of its own; 1 MiB: a profile in one piece.
  const std::size_t sizes[] = {1, 100, 512, 4096, 65536, std::size_t{1} << 20};
  for (const MacroProfile& p : profiles) {
    const std::string whole = profile_to_pretty_json(p);
    for (const std::size_t size : sizes) {
      const auto pieces = pieces_of(p, size);
      std::string joined;
      for (const std::string& s : pieces) {
        EXPECT_FALSE(s.empty()) << "piece size " << size;
        joined += s;
      }
      EXPECT_EQ(joined, whole) << p.name << ", piece size " << size;
    }
  }
}

TEST(PrettyPieces, ALargeTextComesInPiecesOfAboutTheSizeAsked) {
  const auto pieces = pieces_of(long_profile(), 4096);
  ASSERT_GT(pieces.size(), 100U);
  std::size_t big = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The 200,000-byte step is the one piece above the size asked for, and only just.
    if (pieces[i].find(std::string(200'000, 'x')) != std::string::npos) {
      ++big;
      EXPECT_LE(pieces[i].size(), 200'000U + 1024) << "piece " << i;
      continue;
    }
    EXPECT_LE(pieces[i].size(), 4096U) << "piece " << i;
  }
  EXPECT_EQ(big, 1U);
}

}  // namespace
}  // namespace quillon::model
