#include <gtest/gtest.h>

#include "call_helper.h"
#include "engine/app_state.h"
#include "platform/fake/fake_backend.h"

namespace quillon {
namespace {

using json::Object;
using json::Value;

class DesktopCommands : public ::testing::Test {
 protected:
  void SetUp() override { app_.manage(engine::AppState::with_profiles({})); }
  test::Answer call(std::string cmd, Value args = Object{}) {
    return test::call(app_, std::move(cmd), std::move(args));
  }
  platform::fake::FakeDesktop& desktop() { return backend_.fake_desktop(); }
  platform::fake::FakeScreens& screens() { return backend_.fake_screens(); }

  platform::fake::FakeBackend& backend_ = platform::fake::install_fake_backend();
  shell::AppHandle app_ = shell::AppHandle::create();
};

TEST_F(DesktopCommands, ListWindowsInZOrderWithoutBlankOnes) {
  desktop().set_windows({{.handle = 7, .caption = u"Say \"hi\"", .pid = 1},
                         {.handle = 8, .caption = u" ", .pid = 1},
                         {.handle = 9, .caption = u"Say \"hi\"", .pid = 2},
                         {.handle = 3, .caption = u"Game", .pid = 3}});
  desktop().set_process_name(1, u"chat.exe");
  desktop().set_process_name(3, u"game");
  auto a = call("list_windows");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text,
            R"([{"title":"Say \"hi\"","process":"chat.exe"},{"title":"Say \"hi\"","process":""},)"
            R"({"title":"Game","process":"game"}])");
}

TEST_F(DesktopCommands, ListWindowsOfAnEmptyDesktop) {
  auto a = call("list_windows");
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.text, "[]");
}

TEST_F(DesktopCommands, ForegroundWindowCaption) {
  desktop().set_windows({{.handle = 1, .caption = u"Front \u2713"},
                         {.handle = 2},
                         {.handle = 3, .caption = std::u16string(700, u'z')}});
  EXPECT_EQ(call("get_foreground_window").text, R"("")");
  desktop().set_foreground(1);
  EXPECT_EQ(call("get_foreground_window").text, R"("Front ✓")");
  desktop().set_foreground(2);  // no caption
  EXPECT_EQ(call("get_foreground_window").text, R"("")");
  desktop().set_foreground(3);  // cut to what 512 units hold
  EXPECT_EQ(call("get_foreground_window").text, "\"" + std::string(511, 'z') + "\"");
  desktop().set_foreground(99);  // a window that has gone
  EXPECT_EQ(call("get_foreground_window").text, R"("")");
}

TEST_F(DesktopCommands, ScreenSizeOfTheFirstDisplay) {
  auto none = call("get_screen_size");
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.text, "No screen found");
  screens().set_displays({{1920, 0, 1280, 1024, 1.0F}, {0, 0, 1920, 1080, 1.0F}});
  auto a = call("get_screen_size");
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.text, "[1280,1024]");
  screens().set_list_failure("The display list broke");
  EXPECT_EQ(call("get_screen_size").text, "The display list broke");
}

TEST_F(DesktopCommands, PixelColourAnswersTextOrError) {
  screens().set_display({0, 0, 64, 32, 1.0F});
  screens().set_pixel(0, 10, 0, 255, 127);
  auto a = call("get_pixel_color", Object{{"x", Value::neg_int(-5)}, {"y", Value::uint(10)}});
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.text, R"("#00FF7F")");
  auto past = call("get_pixel_color", Object{{"x", Value::uint(64)}, {"y", Value::uint(0)}});
  EXPECT_FALSE(past.ok);
  EXPECT_EQ(past.text, "Area size is invalid");
}

}  // namespace
}  // namespace quillon
