#include "shell/semver.h"

#include <gtest/gtest.h>

namespace quillon::shell {
namespace {

TEST(SemVer, ReadsItsParts) {
  auto v = parse_semver("0.1.0");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, (SemVer{0, 1, 0, "", ""}));
  auto full = parse_semver("12.0.345-rc.1+build.7");
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, (SemVer{12, 0, 345, "rc.1", "build.7"}));
}

TEST(SemVer, RefusesWhatIsNoVersion) {
  for (const char* text : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1..3", "1.2.3-", "1.2.3+",
                           "1.2.3-a..b", " 1.2.3", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_semver(text)) << text;
  }
}

}  // namespace
}  // namespace quillon::shell
