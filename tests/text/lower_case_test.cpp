#include "text/lower_case.h"

#include <gtest/gtest.h>

namespace quillon::text {
namespace {

TEST(LowerCase, FullUnicodeRules) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"Enter", "enter"},
      {"RETURN", "return"},
      {"Untitled - NOTEPAD", "untitled - notepad"},
      {"ÉCOLE", "école"},
      {"\u212A", "k"},        // Kelvin sign
      {"\u0130", "i\u0307"},  // capital I with dot: two characters
      {"ΣΑΣ", "σας"},         // final sigma
      {"RobloxPlayerBeta.exe", "robloxplayerbeta.exe"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(to_lower(in), out) << in;
}

}  // namespace
}  // namespace quillon::text
