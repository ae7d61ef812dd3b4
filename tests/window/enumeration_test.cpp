/*
 * Checks window listing, target search and focus detection on a fake desktop whose windows are
 * given top first. SetUp() installs the fake backend for each test; arrange() then sets its
 * windows and name_process() the program behind a pid, and the functions under test are expected
 * to reflect both. The per-window callbacks are also called directly to pin down their return
 * value: true goes on to the next window, false ends the walk. TargetSearch and Focus build on the
 * same fixture.
 */
#include "window/enumeration.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_backend.h"
#include "window/focus.h"
#include "window/window_text.h"

namespace quillon::window {
namespace {

using platform::fake::FakeWindow;

class Enumeration : public ::testing::Test {
 protected:
  void SetUp() override { backend_ = &platform::fake::install_fake_backend(); }
  void arrange(std::vector<FakeWindow> windows) {
    backend_->fake_desktop().set_windows(std::move(windows));
  }
  void name_process(std::uint32_t pid, std::u16string name) {
    backend_->fake_desktop().set_process_name(pid, std::move(name));
  }
  platform::fake::FakeBackend* backend_ = nullptr;
};

// Blank covers Unicode spaces such as U+00A0 and U+3000, not only ASCII. Duplicates stay, captions
// keep their outer spaces, and a process that can't be read leaves an empty name instead of
// dropping the window.
TEST_F(Enumeration, ListKeepsVisibleCaptionedWindowsInZOrder) {
  arrange({
      {.handle = 1, .caption = u"Editor", .pid = 10},
      {.handle = 2, .caption = u"Hidden", .pid = 10, .visible = false},
      {.handle = 3, .caption = u"", .pid = 10},
      {.handle = 4, .caption = u"   ", .pid = 10},
      {.handle = 5, .caption = u"\u00A0\u3000\t", .pid = 10},
      {.handle = 6, .caption = u"Editor", .pid = 10},  // same program, same caption
      {.handle = 7, .caption = u" Game ", .pid = 20},
      {.handle = 8, .caption = u"Elevated", .pid = 30},  // process can't be opened
  });
  name_process(10, u"editor.exe");
  name_process(20, u"game");
  const std::vector<WindowInfo> expected = {
      {"Editor", "editor.exe"}, {"Editor", "editor.exe"}, {" Game ", "game"}, {"Elevated", ""}};
  EXPECT_EQ(collect_windows(), expected);
}

// The skipped windows 2 and 3 must return true as well, or the walk would end at the first window
// without a caption.
TEST_F(Enumeration, CollectAppendsAndAlwaysGoesOn) {
  arrange({{.handle = 1, .caption = u"A"},
           {.handle = 2, .caption = u"", .visible = true},
           {.handle = 3, .caption = u"C", .visible = false}});
  std::vector<WindowInfo> list;
  for (platform::WindowHandle h : {1U, 2U, 3U}) EXPECT_TRUE(collect_window_proc(h, list)) << h;
  EXPECT_EQ(list, (std::vector<WindowInfo>{{"A", ""}}));
}

TEST_F(Enumeration, FilterDropsBlankTitlesKeepingOrder) {
  std::vector<WindowInfo> list = {{"a", "1"},        {" ", "2"},   {"b", "3"},
                                  {"\u2003\n", "4"}, {" c ", "5"}, {"", "6"}};
  filter_blank_windows(list);
  EXPECT_EQ(list, (std::vector<WindowInfo>{{"a", "1"}, {"b", "3"}, {" c ", "5"}}));
}

// 510 units and a two-unit pair make 512, one too many, so only the pair's first half still fits,
// as unit 511.
TEST_F(Enumeration, CaptionsAreCutAt511Units) {
  std::u16string long_caption(600, u'a');
  // A pair cut in half by the buffer leaves its first half alone: U+FFFD.
  std::u16string cut_pair = std::u16string(510, u'b') + u"\U0001F600";
  arrange({{.handle = 1, .caption = long_caption}, {.handle = 2, .caption = cut_pair}});
  EXPECT_EQ(window_caption(1), std::string(511, 'a'));
  EXPECT_EQ(window_caption(2), std::string(510, 'b') + "\uFFFD");
}

// found is nullopt when no window may match; name becomes the suffix of the test's name, so it
// must be unique and free of spaces.
struct SearchCase {
  const char* name;
  std::string target;
  std::optional<platform::WindowHandle> found;
};

class TargetSearch : public Enumeration, public ::testing::WithParamInterface<SearchCase> {};

// "playerbeta" is in the process names of windows 3 and 4, and the upper one wins. "roblox" passes
// over window 1, which is on top but invisible. The empty target is contained in every text, so it
// takes window 2, the first visible one.
TEST_P(TargetSearch, FirstVisibleMatchTopFirst) {
  arrange({
      {.handle = 1, .caption = u"Invisible Roblox", .pid = 1, .visible = false},
      {.handle = 2, .caption = u"untitled - notepad", .pid = 2},
      {.handle = 3, .caption = u"Roblox", .pid = 3},
      {.handle = 4, .caption = u"Launcher", .pid = 4},
      {.handle = 5, .caption = u"   ", .pid = 5},
      {.handle = 6, .caption = u"", .pid = 6},
      {.handle = 7, .caption = u"\u00C9COLE \u212A", .pid = 7},
  });
  name_process(2, u"notepad.exe");
  name_process(3, u"RobloxPlayerBeta.exe");
  name_process(4, u"RobloxPlayerBeta.exe");
  name_process(5, u"tray.exe");
  name_process(6, u"daemon");
  const auto& c = GetParam();
  EXPECT_EQ(find_target_window(c.target), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetSearch,
    ::testing::Values(SearchCase{"CaseIgnoredOnBothSides", "NOTEPAD", 2},
                      SearchCase{"ByCaption", "roblox", 3},
                      SearchCase{"ByProcessNameWhenTheCaptionMisses", "playerbeta", 3},
                      SearchCase{"ProcessNameOfALaterWindow", "launch", 4},
                      SearchCase{"BlankCaptionFoundByProcessName", "TRAY", 5},
                      SearchCase{"BlankCaptionFoundByCaption", "  ", 5},
                      SearchCase{"NoCaptionFoundByProcessName", "daemon", 6},
                      SearchCase{"FullUnicodeLowerCasing", "\u00E9cole k", 7},
                      SearchCase{"InvisibleWindowsAreSkipped", "invisible", std::nullopt},
                      SearchCase{"NoMatch", "calculator", std::nullopt},
                      SearchCase{"EmptyTargetTakesTheFirstVisible", "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The callback reports through search: a miss leaves found false and returns true, a hit stores
// the handle and returns false.
TEST_F(Enumeration, FindStopsAtTheMatch) {
  arrange({{.handle = 1, .caption = u"Target"}, {.handle = 2, .caption = u"Other"}});
  WindowSearch search{false, 0, "target"};
  EXPECT_TRUE(find_window_proc(2, search));
  EXPECT_FALSE(search.found);
  EXPECT_FALSE(find_window_proc(1, search));
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.handle, 1U);
}

TEST_F(Enumeration, ProcessNameIsEmptyWhenUnreadableAndCutAt259Units) {
  name_process(5, u"");
  name_process(6, u"tool");
  name_process(7, std::u16string(300, u'p'));
  EXPECT_EQ(process_name(4), "");
  EXPECT_EQ(process_name(5), "");
  EXPECT_EQ(process_name(6), "tool");
  // Read into 260 units, so at most 259 arrive.
  EXPECT_EQ(process_name(7), std::string(259, 'p'));
}

class Focus : public Enumeration {
 protected:
  void SetUp() override {
    Enumeration::SetUp();
    arrange({{.handle = 1, .caption = u"Untitled - Notepad", .pid = 1},
             {.handle = 2, .caption = u"", .pid = 2}});
    name_process(1, u"notepad.exe");
    name_process(2, u"RobloxPlayerBeta.exe");
  }
  void front(platform::WindowHandle w) { backend_->fake_desktop().set_foreground(w); }
};

// The caption "Untitled - Notepad" contains a space, so a true result for " " would mean that a
// window not in front was looked at. The empty target is true even without a window.
TEST_F(Focus, NoForegroundWindowIsNeverFocused) {
  front(0);
  EXPECT_FALSE(is_target_focused("notepad"));
  EXPECT_FALSE(is_target_focused(" "));
  EXPECT_TRUE(is_target_focused(""));
}

// ".exe" appears only in the process name, so it must count although the caption misses. "roblox"
// stays false while window 2 is not in front.
TEST_F(Focus, CaptionThenProcessNameOfTheWindowInFront) {
  front(1);
  EXPECT_TRUE(is_target_focused("NOTEPAD"));
  EXPECT_TRUE(is_target_focused(".exe"));
  EXPECT_FALSE(is_target_focused("roblox"));
  front(2);  // no caption: the process name alone
  EXPECT_TRUE(is_target_focused("Roblox"));
  EXPECT_FALSE(is_target_focused("notepad"));
}

}  // namespace
}  // namespace quillon::window
