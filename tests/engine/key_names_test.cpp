#include "engine/key_names.h"

#include <gtest/gtest.h>

namespace quillon::engine {
namespace {

using platform::CharKey;
using platform::Key;
using platform::VirtualKey;

bool same(const Key& a, const Key& b) {
  if (a.index() != b.index()) return false;
  if (const auto* v = std::get_if<VirtualKey>(&a)) return v->vk == std::get<VirtualKey>(b).vk;
  return std::get<CharKey>(a).ch == std::get<CharKey>(b).ch;
}

struct NameCase {
  const char* name;
  Key key;
};

TEST(ParseKeyName, Table) {
  const NameCase cases[] = {
      {"a", CharKey{U'a'}},
      {"A", CharKey{U'a'}},
      {"-", CharKey{U'-'}},
      {"7", CharKey{U'7'}},
      {" ", CharKey{U' '}},
      {"F1", VirtualKey{0x70}},
      {"f9", VirtualKey{0x78}},
      {"F10", VirtualKey{0x79}},
      {"F12", VirtualKey{0x7B}},
      {"up", VirtualKey{0x26}},
      {"Down", VirtualKey{0x28}},
      {"LEFT", VirtualKey{0x25}},
      {"right", VirtualKey{0x27}},
      {"esc", VirtualKey{0x1B}},
      {"Escape", VirtualKey{0x1B}},
      {"tab", VirtualKey{0x09}},
      {"alt", VirtualKey{0x12}},
      {"ctrl", VirtualKey{0x11}},
      {"Control", VirtualKey{0x11}},
      {"shift", VirtualKey{0x10}},
      {"space", VirtualKey{0x20}},
      {"Enter", VirtualKey{0x0D}},
      {"RETURN", VirtualKey{0x0D}},
      {"return", VirtualKey{0x0D}},
      {"home", VirtualKey{0x24}},
      {"end", VirtualKey{0x23}},
      {"delete", VirtualKey{0x2E}},
      {"PageUp", VirtualKey{0x21}},
      {"pagedown", VirtualKey{0x22}},
      {"backspace", VirtualKey{0x08}},
      // Outside the table: a space.
      {"Insert", CharKey{U' '}},
      {"é", CharKey{U' '}},
      {"F13", CharKey{U' '}},
      {"KeyA", CharKey{U' '}},
      {"ShiftLeft", CharKey{U' '}},
      {"", CharKey{U' '}},
      {" enter", CharKey{U' '}},
      // Lower-casing first: the Kelvin sign becomes the one byte "k".
      {"\u212A", CharKey{U'k'}},
  };
  for (const auto& c : cases) EXPECT_TRUE(same(parse_key_name(c.name), c.key)) << c.name;
}

}  // namespace
}  // namespace quillon::engine
