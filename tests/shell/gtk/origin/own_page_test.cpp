/*
 * Checks which addresses count as the program's own pages: scheme and host must match exactly,
 * with no port or user part, whatever path, query or fragment follows.
 */
#include <gtest/gtest.h>

#include "shell/gtk/asset_scheme.h"

namespace quillon::shell::gtk {
namespace {

TEST(OwnPage, OnlyTheProgramsOriginCounts) {
  struct Case {
    const char* uri;
    bool own;
  };
  const Case cases[] = {
      {"quillon://localhost/index.html", true},
      {"quillon://localhost/", true},
      {"quillon://localhost", true},
      {"quillon://localhost/assets/index.js?x=1#y", true},
      // Look-alikes that merely start with the origin's text.
      {"quillon://localhost.example.com/index.html", false},
      {"quillon://localhostx/index.html", false},
      {"quillon://localhost:8080/index.html", false},
      {"quillon://localhost@example.com/", false},
      {"quillon://other/index.html", false},
      {"http://localhost/index.html", false},
      {"https://example.com/quillon://localhost/", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_own_page(c.uri), c.own) << c.uri;
  // A null address is valid input and counts as foreign, just as the empty string does.
  EXPECT_FALSE(is_own_page(nullptr));
}

}  // namespace
}  // namespace quillon::shell::gtk
