#include "engine/hotkey_parse.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct ParseCase {
  const char* text;
  std::optional<engine::ParsedHotkey> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ParseHotkey : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseHotkey, Table) {
  EXPECT_EQ(engine::parse_hotkey(GetParam().text), GetParam().expected) << GetParam().text;
}

using P = engine::ParsedHotkey;
const std::optional<P> kInvalid;

INSTANTIATE_TEST_SUITE_P(
    Valid, ParseHotkey,
    ::testing::Values(ParseCase{"Ctrl+Shift+F5", P{0x4006, 0x74}},
                      ParseCase{"ctrl+a", P{0x4002, 0x41}},
                      ParseCase{"SHIFT+alt+PageDown", P{0x4005, 0x22}},
                      ParseCase{"Control+Home", P{0x4002, 0x24}}, ParseCase{"7", P{0x4000, 0x37}},
                      ParseCase{"Win+A", P{0x4000, 0x41}},
                      ParseCase{"Alt+Ctrl+Shift+z", P{0x4007, 0x5A}},
                      ParseCase{"f1", P{0x4000, 0x70}}, ParseCase{"Alt+F9", P{0x4001, 0x78}},
                      ParseCase{"F10", P{0x4000, 0x79}}, ParseCase{"F12", P{0x4000, 0x7B}},
                      ParseCase{"end", P{0x4000, 0x23}}, ParseCase{"Insert", P{0x4000, 0x2D}},
                      ParseCase{"DELETE", P{0x4000, 0x2E}}, ParseCase{"pageup", P{0x4000, 0x21}},
                      ParseCase{"0", P{0x4000, 0x30}},
                      // A modifier with a blank in it is skipped like any unknown token.
                      ParseCase{"Ctrl +A", P{0x4000, 0x41}},
                      ParseCase{"Ctrl+Ctrl+A", P{0x4002, 0x41}}, ParseCase{"+A", P{0x4000, 0x41}}));

INSTANTIATE_TEST_SUITE_P(
    Invalid, ParseHotkey,
    ::testing::Values(ParseCase{"Ctrl+F13", kInvalid}, ParseCase{"Ctrl+Space", kInvalid},
                      ParseCase{"Ctrl+Up", kInvalid}, ParseCase{"Ctrl+", kInvalid},
                      ParseCase{"Ctrl+Alt", kInvalid}, ParseCase{"Ctrl + A", kInvalid},
                      ParseCase{"", kInvalid}, ParseCase{"F0", kInvalid},
                      ParseCase{"F01", kInvalid}, ParseCase{"Ctrl+AB", kInvalid},
                      ParseCase{"Ctrl+-", kInvalid}, ParseCase{"Ctrl+\xc3\xa9", kInvalid},
                      ParseCase{"A+", kInvalid}, ParseCase{"Escape", kInvalid}));

// The key is upper-cased one code point at a time by the simple Unicode mappings,
// as Windows upper-cases a single character: letters outside ASCII whose capital is
// an ASCII letter name that key, and nothing that only full mappings change does.
INSTANTIATE_TEST_SUITE_P(
    KeyCase, ParseHotkey,
    ::testing::Values(ParseCase{"Ctrl+\xc5\xbf", P{0x4002, 0x53}},  // long s
                      ParseCase{"\xc4\xb1", P{0x4000, 0x49}},       // dotless i
                      ParseCase{"Alt+\xc4\xb1nsert", P{0x4001, 0x2D}},
                      ParseCase{"pAgEdOwN", P{0x4000, 0x22}},
                      ParseCase{"\xc3\x9f", kInvalid},      // sharp s: "SS" only in full
                      ParseCase{"\xef\xac\x80", kInvalid},  // ff ligature
                      ParseCase{"\xe2\x84\xaa", kInvalid},  // Kelvin sign
                      ParseCase{"\xc4\xb0", kInvalid},      // I with dot above
                      ParseCase{"\xef\xbd\x81", kInvalid},  // fullwidth a
                      ParseCase{"\xc5", kInvalid},          // a cut UTF-8 sequence
                      ParseCase{"a\xcc\x81", kInvalid}));   // a + combining acute

}  // namespace
}  // namespace quillon
