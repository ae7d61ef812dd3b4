// Every recorded key name plays, on each path that knows it, the key that was pressed.
#include <gtest/gtest.h>

#include "engine/key_names.h"
#include "engine/recorded_key_names.h"
#include "window/vk_names.h"

namespace quillon {
namespace {

// The key a player presses for a recorded virtual key: modifiers unsided.
std::uint32_t unsided(std::uint32_t vk) {
  if (vk == 0xA0 || vk == 0xA1) return 0x10;
  if (vk == 0xA2 || vk == 0xA3) return 0x11;
  if (vk == 0xA4) return 0x12;
  return vk;
}

// The character a key types unshifted on a US keyboard, for the keys stored as one.
char32_t typed_character(std::uint32_t vk) {
  if (vk >= 0x30 && vk <= 0x39) return U'0' + (vk - 0x30);
  if (vk >= 0x41 && vk <= 0x5A) return U'a' + (vk - 0x41);
  if (vk >= 0x60 && vk <= 0x69) return U'0' + (vk - 0x60);
  switch (vk) {
    case 0x6A:
      return U'*';
    case 0x6B:
      return U'+';
    case 0x6D:
      return U'-';
    case 0x6F:
      return U'/';
    case 0xBA:
      return U';';
    case 0xBB:
      return U'=';
    case 0xBC:
      return U',';
    case 0xBD:
      return U'-';
    case 0xBE:
      return U'.';
    case 0xBF:
      return U'/';
    case 0xC0:
      return U'`';
    case 0xDB:
      return U'[';
    case 0xDC:
      return U'\\';
    case 0xDD:
      return U']';
    case 0xDE:
      return U'\'';
    default:
      return 0;
  }
}

TEST(RecordedKeyPlayers, BothPlayersPressTheRecordedKey) {
  int recorded = 0;
  for (std::uint32_t vk = 0; vk <= 0xFF; ++vk) {
    const auto name = engine::recorded_key_name(vk);
    if (!name) continue;
    ++recorded;
    const platform::Key fg = engine::parse_key_name(*name);
    const auto posted = window::key_name_to_vk(*name);
    if (const char32_t ch = typed_character(vk); ch != 0) {
      ASSERT_TRUE(std::holds_alternative<platform::CharKey>(fg)) << *name;
      EXPECT_EQ(std::get<platform::CharKey>(fg).ch, ch) << *name;
      // Letters and digits are posted as their key; other characters post nothing.
      const bool posts = (vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A);
      if (posts) {
        EXPECT_EQ(posted, vk) << *name;
      } else if (vk < 0x60 || vk > 0x69) {
        EXPECT_EQ(posted, std::nullopt) << *name;
      }
      continue;
    }
    EXPECT_EQ(posted, unsided(vk)) << *name;
    // Insert is known to the posted-message player only; the other one types a space.
    if (vk == 0x2D) continue;
    ASSERT_TRUE(std::holds_alternative<platform::VirtualKey>(fg)) << *name;
    EXPECT_EQ(std::get<platform::VirtualKey>(fg).vk, unsided(vk)) << *name;
  }
  EXPECT_GT(recorded, 0);
}

}  // namespace
}  // namespace quillon
