/*
 * Converts UTF-16 text to UTF-8 and compares whole strings; each unpaired surrogate gives one
 * U+FFFD.
 */
#include "window/wide_text.h"

#include <gtest/gtest.h>

namespace quillon::window {
namespace {

TEST(WideToString, UnpairedSurrogatesBecomeReplacementCharacters) {
  // In the reversed pair neither half finds its partner, so two come out. The length 3 keeps the
  // text behind the embedded zero, where a plain literal would end.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"", ""},
      {u"Notepad", "Notepad"},
      {u"caf\u00E9 \u2713", "caf\u00E9 \u2713"},
      {u"\U0001F600", "\U0001F600"},
      {std::u16string(1, char16_t{0xD83D}), "\uFFFD"},                       // lone high
      {std::u16string(1, char16_t{0xDE00}), "\uFFFD"},                       // lone low
      {std::u16string{char16_t{0xDE00}, char16_t{0xD83D}}, "\uFFFD\uFFFD"},  // reversed
      {std::u16string{u'a', char16_t{0xD83D}, u'b'}, "a\uFFFDb"},
      {std::u16string{u'a', char16_t{0}, u'b'}, std::string("a\0b", 3)},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(wide_to_string(in), out);
}

}  // namespace
}  // namespace quillon::window
