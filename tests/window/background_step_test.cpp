/*
 * Runs single macro steps through execute_step_background() against a fake desktop and compares
 * the window messages they post. The fixture has one window with its client area at screen
 * position (100, 100), and run() drives the coroutine to its end on a local io_context, so delays
 * pass in real time. Messages pile up within a test, so an expected list covers the earlier steps
 * too. Their values are compared through Msg, the time between them through posted().
 */
#include "window/background_step.h"

#include <gtest/gtest.h>

#include <asio/co_spawn.hpp>
#include <asio/io_context.hpp>
#include <asio/use_future.hpp>
#include <optional>

#include "platform/fake/fake_backend.h"
#include "support/run_now.h"
#include "window/vk_names.h"

namespace quillon::window {
namespace {

using namespace std::chrono_literals;
using platform::fake::PostedMessage;

// Offsets every click by (+2, -1) and doubles delays, so tests see where they apply.
class FixedHumanizer final : public Humanizer {
 public:
  platform::Point click_jitter(std::int32_t x, std::int32_t y, std::uint32_t radius) override {
    return radius == 0 ? platform::Point{x, y} : platform::Point{x + 2, y - 1};
  }
  std::uint64_t delay_variance(std::uint64_t ms, std::uint32_t) override { return ms * 2; }
};

// The window and the time are left out: messages() checks the window itself, and times differ from
// run to run.
struct Msg {
  std::uint32_t msg;
  std::uint64_t wparam;
  std::int64_t lparam;
  bool operator==(const Msg&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Msg& m) {
  return os << std::hex << "{0x" << m.msg << ", 0x" << m.wparam << ", 0x" << m.lparam << "}";
}

constexpr platform::WindowHandle kWindow = 9;

class BackgroundStep : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_ = &platform::fake::install_fake_backend();
    fake_->fake_desktop().set_windows({{kWindow, u"Game", 1, true, {100, 100}}});
  }
  Result<void> run(model::ActionType action, model::HumanizationSettings h = {}) {
    asio::io_context context;
    // The coroutine keeps references to its arguments until it has run.
    const model::MacroStep step{"s", std::move(action), true, ""};
    auto done = asio::co_spawn(context, execute_step_background(step, h, kWindow, humanizer_),
                               asio::use_future);
    // Returns once the coroutine has finished, so get() doesn't block; it would rethrow an
    // exception from the step.
    context.run();
    return done.get();
  }
  // The step's result when it ends without sleeping on a timer; nullopt when it sleeps.
  std::optional<Result<void>> run_now(model::ActionType action) {
    const model::MacroStep step{"s", std::move(action), true, ""};
    return test::run_now(execute_step_background(step, {}, kWindow, humanizer_));
  }
  std::vector<PostedMessage> posted() const { return fake_->fake_desktop().posted(); }
  std::vector<Msg> messages() const {
    std::vector<Msg> out;
    for (const auto& p : posted()) {
      EXPECT_EQ(p.window, kWindow);
      out.push_back({p.msg, p.wparam, p.lparam});
    }
    return out;
  }

  platform::fake::FakeBackend* fake_ = nullptr;
  FixedHumanizer humanizer_;
};

// Screen (500, 300) less the client origin (100, 100) is (400, 200), or 0x190 and 0xC8; y goes in
// the upper 16 bits and x in the lower, giving 0x00C80190. A click posts a move, a press and a
// release, the last two at least 30 ms apart.
TEST_F(BackgroundStep, RightClickAtTheClientPosition) {
  ASSERT_TRUE(run(model::MouseClick{500, 300, model::MouseButton::Right}));
  EXPECT_EQ(messages(),
            (std::vector<Msg>{
                {0x0200, 0, 0x00C80190}, {0x0204, 0x0002, 0x00C80190}, {0x0205, 0, 0x00C80190}}));
  const auto p = posted();
  EXPECT_GE(p[2].at - p[1].at, 30ms);
}

// A press posts a move to its position first and a release doesn't, so MouseDown and MouseUp
// together give three messages. The button flag is set in the press and gone again in the release.
TEST_F(BackgroundStep, ButtonsAndTheirFlags) {
  ASSERT_TRUE(run(model::MouseClick{100, 100, model::MouseButton::Left}));
  ASSERT_TRUE(run(model::MouseDown{101, 102, model::MouseButton::Middle}));
  ASSERT_TRUE(run(model::MouseUp{101, 102, model::MouseButton::Middle}));
  ASSERT_TRUE(run(model::MouseMove{110, 120}));
  EXPECT_EQ(messages(), (std::vector<Msg>{{0x0200, 0, 0},
                                          {0x0201, 0x0001, 0},
                                          {0x0202, 0, 0},
                                          {0x0200, 0, 0x00020001},
                                          {0x0207, 0x0010, 0x00020001},
                                          {0x0208, 0, 0x00020001},
                                          {0x0200, 0, 0x0014000A}}));
}

// Each coordinate is cut to 16 bits: -10 becomes 0xFFF6 and -5 becomes 0xFFFB. In the second move
// the sign of x = -1 must not spill into the upper half, which stays 0x0032 for y = 50.
TEST_F(BackgroundStep, PositionsOutsideTheClientAreaPackNegatives) {
  ASSERT_TRUE(run(model::MouseMove{90, 95}));   // client (-10, -5)
  ASSERT_TRUE(run(model::MouseMove{99, 150}));  // client (-1, 50)
  EXPECT_EQ(messages(), (std::vector<Msg>{{0x0200, 0, 0xFFFBFFF6}, {0x0200, 0, 0x0032FFFF}}));
}

// Messages 0 to 2 are the plain click, 3 to 5 the jittered one, 6 and 7 the press. Client (10, 10)
// moved by (+2, -1) is (12, 9), hence 0x0009000C.
TEST_F(BackgroundStep, JitterAppliesToClicksOnlyAndOnlyWhenEnabled) {
  model::HumanizationSettings h;
  h.click_jitter_px = 4;
  ASSERT_TRUE(run(model::MouseClick{110, 110, model::MouseButton::Left}, h));
  h.enabled = true;
  ASSERT_TRUE(run(model::MouseClick{110, 110, model::MouseButton::Left}, h));
  ASSERT_TRUE(run(model::MouseDown{110, 110, model::MouseButton::Left}, h));
  const auto m = messages();
  ASSERT_EQ(m.size(), 8U);
  EXPECT_EQ(m[0].lparam, 0x000A000A);
  EXPECT_EQ(m[3].lparam, 0x0009000C);
  EXPECT_EQ(m[6].lparam, 0x000A000A);
}

// The scan code sits from bit 16 up, above a repeat count of 1, and a release also sets the top
// two bits: 0x00410001 becomes 0xC0410001. The unknown names "KeyA" and "-" post nothing, yet
// their steps succeed.
TEST_F(BackgroundStep, KeysByName) {
  ASSERT_TRUE(run(model::KeyPress{"A"}));
  ASSERT_TRUE(run(model::KeyPress{"Insert"}));
  ASSERT_TRUE(run(model::KeyPress{"KeyA"}));
  ASSERT_TRUE(run(model::KeyDown{"shift"}));
  ASSERT_TRUE(run(model::KeyUp{"shift"}));
  ASSERT_TRUE(run(model::KeyDown{"-"}));
  // The fake's scan code is the virtual key itself.
  EXPECT_EQ(messages(), (std::vector<Msg>{{0x0100, 0x41, 0x00410001},
                                          {0x0101, 0x41, 0xC0410001},
                                          {0x0100, 0x2D, 0x002D0001},
                                          {0x0101, 0x2D, 0xC02D0001},
                                          {0x0100, 0x10, 0x00100001},
                                          {0x0101, 0x10, 0xC0100001}}));
  const auto p = posted();
  EXPECT_GE(p[1].at - p[0].at, 20ms);
}

// Two characters take at least 30 ms, so there is a 15 ms pause for each one, not just between
// them. The emoji arrives as one message with its whole code point, not as two surrogates.
TEST_F(BackgroundStep, TypedTextIsOneCharMessageACharacter) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(run(model::TypeText{"hé"}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
  EXPECT_EQ(messages(), (std::vector<Msg>{{0x0102, 0x68, 1}, {0x0102, 0xE9, 1}}));
  const auto p = posted();
  EXPECT_GE(p[1].at - p[0].at, 15ms);
  ASSERT_TRUE(run(model::TypeText{"😀"}));
  EXPECT_EQ(messages().back(), (Msg{0x0102, 0x1F600, 1}));
  ASSERT_TRUE(run(model::TypeText{""}));
  EXPECT_EQ(messages().size(), 3U);
}

// A stop between two characters ends the text there: a long text doesn't hold the
// run for 15 ms a character after it was stopped.
TEST_F(BackgroundStep, AStoppedTextPostsNoMoreCharacters) {
  const model::MacroStep step{"s", model::TypeText{"abcdefgh"}, true, ""};
  asio::io_context context;
  // The callback turns true with the third message, so "d" is never posted. Stopping early still
  // counts as success.
  auto done = asio::co_spawn(
      context,
      execute_step_background(step, {}, kWindow, humanizer_,
                              [this] { return fake_->fake_desktop().posted().size() >= 3; }),
      asio::use_future);
  context.run();
  ASSERT_TRUE(done.get());
  EXPECT_EQ(messages(), (std::vector<Msg>{{0x0102, 'a', 1}, {0x0102, 'b', 1}, {0x0102, 'c', 1}}));
}

// A step that slept on a timer would give no value from run_now(), so has_value() has to be
// checked before the result is read.
TEST_F(BackgroundStep, StepsThatPostNothingAndDoNotWait) {
  const model::ActionType steps[] = {model::Scroll{1, 1, model::ScrollDir::Up, 3},
                                     model::WaitForImage{"", 0.5F, 5000}, model::LoopStart{3},
                                     model::LoopEnd{}};
  for (const auto& action : steps) {
    const auto done = run_now(action);
    ASSERT_TRUE(done.has_value()) << "step " << action.index() << " waited";
    EXPECT_TRUE(*done) << done->error();
  }
  EXPECT_TRUE(posted().empty());
}

// The test humanizer ignores the percentage and doubles the 60 ms, so 120 ms show that its result
// was used.
TEST_F(BackgroundStep, DelayIsVariedWhenEnabled) {
  model::HumanizationSettings h;
  h.enabled = true;
  h.delay_variance_pct = 10;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(run(model::Delay{60}, h));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 120ms);
}

// The screen reads black: white never appears and the wait times out, while #0f0f0f differs by
// exactly 15 in each channel and still matches.
TEST_F(BackgroundStep, PixelWaitIsTheOnlyFailure) {
  fake_->fake_screens().set_display({0, 0, 16, 16, 1.0F});
  auto r = run(model::WaitForPixel{3, 4, "#FFFFFF", 60});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "Timeout waiting for pixel at (3,4)");
  EXPECT_TRUE(run(model::WaitForPixel{3, 4, "#0f0f0f", 60}));  // black within 15
}

TEST_F(BackgroundStep, AClosedWindowJustReceivesNothing) {
  fake_->fake_desktop().set_windows({});
  EXPECT_TRUE(run(model::MouseClick{500, 300, model::MouseButton::Left}));
}

// Names match in either case, and letters map to their upper-case code. The Kelvin sign, whose
// lower case is a plain k, finds K (0x4B), but a blank is not another name for "space".
TEST(KeyNameToVk, Table) {
  const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
      {"0", 0x30},           {"9", 0x39},         {"a", 0x41},         {"Z", 0x5A},
      {"f1", 0x70},          {"F9", 0x78},        {"F10", 0x79},       {"f12", 0x7B},
      {"Up", 0x26},          {"down", 0x28},      {"left", 0x25},      {"right", 0x27},
      {"home", 0x24},        {"END", 0x23},       {"pageup", 0x21},    {"PageDown", 0x22},
      {"insert", 0x2D},      {"Delete", 0x2E},    {"esc", 0x1B},       {"escape", 0x1B},
      {"tab", 0x09},         {"Enter", 0x0D},     {"return", 0x0D},    {"space", 0x20},
      {"backspace", 0x08},   {"SHIFT", 0x10},     {"ctrl", 0x11},      {"control", 0x11},
      {"alt", 0x12},         {"-", std::nullopt}, {" ", std::nullopt}, {"KeyA", std::nullopt},
      {"F13", std::nullopt}, {"é", std::nullopt}, {"", std::nullopt},  {"\u212A", 0x4B},
  };
  for (const auto& [name, vk] : cases) EXPECT_EQ(key_name_to_vk(name), vk) << name;
}

}  // namespace
}  // namespace quillon::window
