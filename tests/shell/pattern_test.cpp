#include "shell/pattern.h"

#include <gtest/gtest.h>

namespace quillon::shell {
namespace {

TEST(Pattern, Matches) {
  struct Case {
    const char* pattern;
    const char* subject;
    bool matches;
  };
  const Case cases[] = {
      {"main", "main", true},
      {"main", "Main", false},
      {"main", "main2", false},
      {"main", "", false},
      {"https://*", "https://example.com/a?b", true},
      {"https://*", "https://", true},
      {"https://*", "http://example.com", false},
      {"https://*", " https://example.com", false},
      {"mailto:*", "mailto:someone@example.com", true},
      {"*", "", true},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
  };
  for (const auto& c : cases) {
    auto p = Pattern::parse(c.pattern);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->matches(c.subject), c.matches) << c.pattern << " / " << c.subject;
  }
}

TEST(Pattern, LongHostileSubjectsStayFast) {
  auto p = Pattern::parse("*a*a*a*a*a*b");
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->matches(std::string(5000, 'a')));
}

TEST(Pattern, EmptyIsNoPattern) {
  EXPECT_FALSE(Pattern::parse(""));
}

}  // namespace
}  // namespace quillon::shell
