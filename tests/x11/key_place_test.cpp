// Characters off the keyboard are typed on spare keycodes; the server has only a
// few, so they must be bound again once used up, never at the cost of a real key.
#include <gtest/gtest.h>
// After gtest: Xlib defines None, Bool and KeyPress as macros.
// clang-format off
#include "platform/backend.h"
#include "platform/x11/connection_owner.h"
#include "platform/x11/key_place.h"
#include "platform/x11/x11_backend.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <vector>

#include "support/test_window.h"
#include "support/x_server.h"
#include "x11/scoped_backend.h"
// clang-format on

namespace quillon::platform::x11 {
namespace {

using namespace std::chrono_literals;

// Every keycode's keysyms as the server has them now.
std::vector<std::vector<KeySym>> keyboard(::Display* d) {
  int min = 0;
  int max = 0;
  int per = 0;
  XDisplayKeycodes(d, &min, &max);
  KeySym* syms = XGetKeyboardMapping(d, static_cast<KeyCode>(min), max - min + 1, &per);
  std::vector<std::vector<KeySym>> out(256);
  const auto width = static_cast<std::ptrdiff_t>(per);
  for (int kc = min; kc <= max; ++kc) {
    const KeySym* row = syms + static_cast<std::ptrdiff_t>(kc - min) * width;
    out[static_cast<std::size_t>(kc)].assign(row, row + width);
  }
  XFree(syms);
  return out;
}

bool has_keysym(const std::vector<KeySym>& syms) {
  for (KeySym s : syms) {
    if (s != NoSymbol) return true;
  }
  return false;
}

// The Cyrillic capitals from U+0410 on, none of them on the US keyboard.
std::vector<KeySym> cyrillic(int count) {
  std::vector<KeySym> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(char_to_keysym(U'\u0410' + static_cast<char32_t>(i)));
  }
  return out;
}

class KeyPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    auto server = test::XServer::start();
    ASSERT_TRUE(server.ok()) << server.error();
    server_ = std::move(server).value();
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    owner_ = std::make_unique<ConnectionOwner>("");
  }
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  std::unique_ptr<test::XServer> server_;
  ::Display* display_ = nullptr;
  std::unique_ptr<ConnectionOwner> owner_;
};

TEST_F(KeyPlace, MoreCharactersThanFreeKeysRebindTheOldestSpare) {
  const auto before = keyboard(display_);
  int free_keys = 0;
  for (const auto& syms : before) free_keys += syms.empty() || has_keysym(syms) ? 0 : 1;
  ASSERT_GT(free_keys, 2);

  const auto keysyms = cyrillic(free_keys + 5);
  std::vector<KeyCode> placed;
  for (KeySym k : keysyms) {
    auto place = place_keysym(*owner_->lease(), k);
    ASSERT_TRUE(place.has_value()) << std::hex << k;
    EXPECT_FALSE(place->shifted);
    EXPECT_EQ(keyboard(display_)[place->keycode][0], k);
    placed.push_back(place->keycode);
  }

  // The keyboard's own keys are untouched; only formerly free keycodes changed.
  const auto after = keyboard(display_);
  for (std::size_t kc = 0; kc < after.size(); ++kc) {
    if (has_keysym(before[kc])) {
      EXPECT_EQ(after[kc], before[kc]) << kc;
    }
  }
  // The newest free_keys characters are all still on the keyboard; the first five,
  // typed longest ago, gave their keys up.
  for (std::size_t i = 0; i < keysyms.size(); ++i) {
    const bool kept = XKeysymToKeycode(display_, keysyms[i]) != 0;
    EXPECT_EQ(kept, i >= 5) << i;
  }
  // Typing a kept character again reuses its key and makes it the newest.
  const auto again = place_keysym(*owner_->lease(), keysyms[5]);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->keycode, placed[5]);
  const auto next = place_keysym(*owner_->lease(), char_to_keysym(U'\u0430' + 10));
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->keycode, placed[6]);
}

// The lowest keycode that carries no keysym.
int lowest_free(const std::vector<std::vector<KeySym>>& keys) {
  for (std::size_t kc = 0; kc < keys.size(); ++kc) {
    if (!keys[kc].empty() && !has_keysym(keys[kc])) return static_cast<int>(kc);
  }
  return 0;
}

// The keyboard map is kept per connection: a change that another client made
// after it was read counts from the first key after the server's notice of it.
TEST_F(KeyPlace, AKeyAnotherClientBoundIsTypedWhereItNowIs) {
  auto c = owner_->lease();
  ASSERT_TRUE(c);
  ASSERT_TRUE(place_keysym(*c, XK_a).has_value());  // the map is read and kept

  // Spares are taken from the top down: the lowest free key is none we would pick.
  const int kc = lowest_free(keyboard(display_));
  ASSERT_NE(kc, 0);
  KeySym zhe = char_to_keysym(U'\u0416');
  XChangeKeyboardMapping(display_, kc, 1, &zhe, 1);
  XSync(display_, False);
  // The notice reaches our connection with the answer to its next request, as it
  // does with every step's.
  XSync(c->display(), False);

  const auto place = place_keysym(*c, zhe);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->keycode, kc);
}

// A spare bound through one pooled connection is found through another, whose map
// was read before the binding.
TEST_F(KeyPlace, ConnectionsAgreeOnASpareOneOfThemBound) {
  auto first = owner_->lease();
  auto second = owner_->lease();
  ASSERT_TRUE(first && second);
  ASSERT_NE(first->display(), second->display());
  ASSERT_TRUE(place_keysym(*second, XK_a).has_value());

  const KeySym sha = char_to_keysym(U'\u0428');
  const auto bound = place_keysym(*first, sha);
  ASSERT_TRUE(bound.has_value());
  const auto found = place_keysym(*second, sha);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->keycode, bound->keycode);
}

TEST_F(KeyPlace, LongTextsOffTheKeyboardAreTyped) {
  const test::ScopedBackend backend(make_backend());
  {
    auto window = test::TestWindow::open({.caption = "Text", .x = 50, .y = 50});
    ASSERT_TRUE(window.ok()) << window.error();
    (*window)->activate();

    std::string text;
    for (char32_t c = U'\u0410'; c < U'\u0410' + 48; ++c) {
      // UTF-8 of a two-byte character.
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
    auto input = platform::backend().new_input();
    ASSERT_TRUE(input.ok()) << input.error();
    const auto typed = (*input)->text(text);
    EXPECT_TRUE(typed.ok()) << typed.error();

    std::size_t presses = 0;
    (*window)->wait_for(
        [&](const XEvent& e) {
          presses += e.type == KeyPress ? 1 : 0;
          return presses >= 48;
        },
        5s);
    EXPECT_EQ(presses, 48U);
  }
}

}  // namespace
}  // namespace quillon::platform::x11
