// A profile played through the real X11 input and the posted-message translation,
// received by test windows on a throwaway Xvfb.
#include <gtest/gtest.h>
// After gtest: Xlib defines None, Bool and KeyPress as macros.
// clang-format off
#include "engine/event_log.h"
#include "engine/foreground_step.h"
#include "engine/playback.h"
#include "engine/run_claim.h"
#include "platform/backend.h"
#include "platform/x11/x11_backend.h"

namespace quillon {
namespace {

model::MacroStep step(model::ActionType action) { return {"s", std::move(action), true, ""}; }

// Built before Xlib comes in, for its KeyPress macro.
model::MacroProfile input_profile(int ox, int oy) {
  model::MacroProfile p;
  p.id = "x";
  p.loop_count = 1;
  // Steps take root coordinates, so the window's origin is added here and the test expects the
  // bare offsets back: ox + 50 arrives as x = 50. The text mixes a capital, a character off the US
  // keyboard and a shifted sign.
  p.steps = {step(model::MouseMove{ox + 50, oy + 40}),
             step(model::MouseClick{ox + 60, oy + 45, model::MouseButton::Right}),
             step(model::Scroll{ox + 70, oy + 50, model::ScrollDir::Down, 2}),
             step(model::Scroll{ox + 70, oy + 50, model::ScrollDir::Left, 1}),
             step(model::TypeText{"Hé!"}),
             step(model::KeyPress{"Enter"})};
  return p;
}

model::MacroProfile posted_profile(int ox, int oy) {
  model::MacroProfile p;
  p.id = "posted";
  p.loop_count = 1;
  // Matches the caption "Background Game" only in part and in another case; the test that plays
  // this profile relies on its being found all the same.
  p.target_window = "game";
  p.steps = {step(model::MouseClick{ox + 30, oy + 40, model::MouseButton::Left}),
             step(model::KeyPress{"a"}), step(model::TypeText{"é"})};
  return p;
}

model::MacroProfile held_shift_profile() {
  model::MacroProfile p;
  p.id = "held";
  p.loop_count = 1;
  // Shift is left down on purpose: no step here releases it, so the caller has to. The delay gives
  // the run one more step after the one that pressed the key.
  p.steps = {step(model::KeyDown{"shift"}), step(model::Delay{50})};
  return p;
}

model::MacroStep release_shift() { return step(model::KeyUp{"shift"}); }

}  // namespace
}  // namespace quillon

#include "platform/x11/post_message.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <atomic>
#include <optional>
#include <thread>

#include "support/test_window.h"
#include "support/x_server.h"
#include "x11/scoped_backend.h"
// clang-format on

namespace quillon {
namespace {

using namespace std::chrono_literals;

bool is_input(const XEvent& e) {
  return e.type == MotionNotify || e.type == ButtonPress || e.type == ButtonRelease ||
         e.type == KeyPress || e.type == KeyRelease;
}

// The server must be up before the backend is made, and must outlive it: TearDown drops the
// backend while server_ still runs, and server_ goes with the fixture.
class PlaybackX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    auto server = test::XServer::start();
    ASSERT_TRUE(server.ok()) << server.error();
    server_ = std::move(server).value();
    backend_.emplace(platform::x11::make_backend());
  }
  void TearDown() override { backend_.reset(); }

  // Plays the profile to its end on a real runtime.
  std::vector<std::string> play(model::MacroProfile profile) {
    auto state = engine::AppState::with_profiles({});
    auto log = std::make_shared<test::EventLog>();
    auto [sender, receiver] = engine::make_stop_signal();
    // The claim reads profile.id, so it has to come before the profile is moved into the run
    // below.
    auto generation = engine::claim_run(*state, std::move(sender), profile.id);
    asio::thread_pool pool(2);
    engine::PlaybackRun run{std::move(profile), state->flags, std::move(receiver), log, state,
                            *generation};
    auto done = asio::co_spawn(pool, engine::playback_task(std::move(run)), asio::use_future);
    // A run that hangs fails the test after 20 s but doesn't stop it here: the lines logged so far
    // are still returned, and the pool's destructor then stops and joins its threads.
    EXPECT_EQ(done.wait_for(20s), std::future_status::ready);
    return log->lines();
  }

  std::unique_ptr<test::XServer> server_;
  std::optional<test::ScopedBackend> backend_;
};

class PlaybackX11WithWindowManager : public PlaybackX11 {
 protected:
  // Replaces the base SetUp rather than adding to it, so only one server is started. TearDown is
  // inherited.
  void SetUp() override {
    auto server = test::XServer::start({.window_manager = true});
    ASSERT_TRUE(server.ok()) << server.error();
    server_ = std::move(server).value();
    backend_.emplace(platform::x11::make_backend());
  }
};

TEST_F(PlaybackX11, MovesClicksScrollsAndTypesReachTheFocusedWindow) {
  auto window = test::TestWindow::open({.caption = "Target", .x = 100, .y = 100});
  ASSERT_TRUE(window.ok()) << window.error();
  test::TestWindow& w = **window;
  w.activate();
  const auto [ox, oy] = w.origin();

  const auto lines = play(input_profile(ox, oy));
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.back(), "macro_stopped:null");
  // Six steps with one line each, plus the final stop line; a step that logged something extra
  // would change the count.
  ASSERT_EQ(lines.size(), 7U) << lines[lines.size() - 2];

  // The run ends with the Enter key's release.
  ASSERT_TRUE(w.wait_for(
      [](const XEvent& e) {
        return e.type == KeyRelease &&
               XLookupKeysym(const_cast<XKeyEvent*>(&e.xkey), 0) == static_cast<KeySym>(XK_Return);
      },
      5s));

  bool moved = false;
  std::vector<unsigned int> presses;
  std::vector<KeySym> typed;
  for (XEvent e : w.events()) {
    // Typing é binds it to a spare keycode. Xlib keeps its own copy of the keyboard map, so
    // without this refresh the lookup below could still see the keycode as it was before.
    if (e.type == MappingNotify) XRefreshKeyboardMapping(&e.xmapping);
    if (e.type == MotionNotify && e.xmotion.x == 50 && e.xmotion.y == 40) moved = true;
    if (e.type == ButtonPress) {
      presses.push_back(e.xbutton.button);
      if (e.xbutton.button == 3) {
        EXPECT_EQ(e.xbutton.x, 60);
        EXPECT_EQ(e.xbutton.y, 45);
      }
    }
    if (e.type == KeyPress) {
      char buffer[8];
      KeySym keysym = NoSymbol;
      XLookupString(&e.xkey, buffer, sizeof buffer, &keysym, nullptr);
      // Shift presses that go with H and the exclamation mark are left out, so the list holds only
      // the characters and Enter.
      if (keysym != XK_Shift_L) typed.push_back(keysym);
    }
  }
  EXPECT_TRUE(moved);
  // The right click, two notches down (5), one to the left (6).
  EXPECT_EQ(presses, (std::vector<unsigned int>{3, 5, 5, 6}));
  EXPECT_EQ(typed, (std::vector<KeySym>{XK_H, XK_eacute, XK_exclam, XK_Return}));
}

TEST_F(PlaybackX11, PointerPositionReadsBackAfterAMove) {
  auto input = platform::backend().new_input();
  ASSERT_TRUE(input.ok()) << input.error();
  // The same input handle moves the pointer and reads it back, in root coordinates, with no window
  // involved.
  ASSERT_TRUE((*input)->move_mouse(321, 234));
  auto at = (*input)->location();
  ASSERT_TRUE(at.ok());
  EXPECT_EQ(*at, (platform::Point{321, 234}));
}

// Each step has an input handle of its own, dropped when the step ends; a key
// pressed by one step must stay down until a later step releases it.
TEST_F(PlaybackX11, AKeyDownStaysDownAfterItsStepUntilAKeyUp) {
  ::Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
  ASSERT_NE(shift, 0);
  // XQueryKeymap fills 32 bytes with one bit for each of 256 keycodes: keycode 50 is bit 2 of byte
  // 6. The state belongs to the server, not to a client, so this connection sees keys that the
  // backend pressed.
  const auto is_down = [&] {
    char keys[32];
    XQueryKeymap(d, keys);
    return (keys[shift / 8] & (1 << (shift % 8))) != 0;
  };

  ASSERT_EQ(play(held_shift_profile()).back(), "macro_stopped:null");
  EXPECT_TRUE(is_down());
  // The release runs as a single step outside any playback, so it can't lean on state held by the
  // run that pressed the key.
  ASSERT_TRUE(test::run_sync(engine::execute_step_foreground(release_shift(), {})));
  EXPECT_FALSE(is_down());
  XCloseDisplay(d);
}

TEST_F(PlaybackX11, PostedClickReachesABackgroundWindowAtClientCoordinates) {
  auto target = test::TestWindow::open({.caption = "Background", .x = 300, .y = 200});
  ASSERT_TRUE(target.ok()) << target.error();
  auto front = test::TestWindow::open({.caption = "Front", .x = 280, .y = 180});
  ASSERT_TRUE(front.ok()) << front.error();
  (*front)->activate();
  const auto [ox, oy] = (*target)->origin();

  platform::x11::ConnectionOwner owner("");
  auto c = owner.lease();
  ASSERT_TRUE(c);
  const Window w = (*target)->handle();
  // The client point is packed with y in the high 16 bits and x in the low 16: (40 << 16) | 30 is
  // 2621470, for x = 30 and y = 40.
  const std::int64_t lparam = (40 << 16) | 30;
  EXPECT_TRUE(platform::x11::post_message(*c, w, 0x0200, 0, lparam));
  EXPECT_TRUE(platform::x11::post_message(*c, w, 0x0201, 0x0001, lparam));
  EXPECT_TRUE(platform::x11::post_message(*c, w, 0x0202, 0, lparam));
  // This one character message must arrive as both a key press and a key release, so four messages
  // make the five events expected below.
  EXPECT_TRUE(platform::x11::post_message(*c, w, 0x0102, U'é', 1));
  // Xlib may hold requests in its output buffer; without the flush the wait below could run out
  // with nothing sent.
  XFlush(c->display());

  ASSERT_TRUE((*target)->wait_for([](const XEvent& e) { return e.type == KeyRelease; }, 5s));
  std::vector<int> kinds;
  for (XEvent e : (*target)->events()) {
    // Has to stand before the send_event filter: the server's own mapping notices don't carry that
    // flag and would be skipped, leaving the é lookup with an old map.
    if (e.type == MappingNotify) XRefreshKeyboardMapping(&e.xmapping);
    // The server sets send_event on whatever came through XSendEvent, which tells posted events
    // from those it made itself.
    if (!e.xany.send_event) continue;
    kinds.push_back(e.type);
    if (e.type == ButtonPress || e.type == ButtonRelease) {
      EXPECT_EQ(e.xbutton.button, 1U);
      EXPECT_EQ(e.xbutton.x, 30);
      EXPECT_EQ(e.xbutton.y, 40);
      EXPECT_EQ(e.xbutton.x_root, ox + 30);
      EXPECT_EQ(e.xbutton.y_root, oy + 40);
    }
    if (e.type == KeyPress) {
      EXPECT_EQ(XLookupKeysym(&e.xkey, 0), static_cast<KeySym>(XK_eacute));
    }
  }
  EXPECT_EQ(kinds,
            (std::vector<int>{MotionNotify, ButtonPress, ButtonRelease, KeyPress, KeyRelease}));
  // The window in front got none of it.
  (*front)->pump();
  for (const XEvent& e : (*front)->events()) EXPECT_FALSE(e.xany.send_event);
}

// A run moves between runtime threads, each with a connection of its own; what
// one step posted must reach the window before what the next step posts.
TEST_F(PlaybackX11, MessagesPostedFromTwoThreadsArriveInTheOrderPosted) {
  auto target = test::TestWindow::open({.caption = "Order", .x = 100, .y = 100});
  ASSERT_TRUE(target.ok()) << target.error();
  const Window w = (*target)->handle();
  constexpr int kRounds = 2000;
  constexpr std::size_t kMessages = 2 * static_cast<std::size_t>(kRounds);
  // Passes the turn between the threads, so the order of posting is fixed and any disorder at the
  // window comes from delivery. At 0 the first thread posts and stores 1, then the second posts
  // and stores 2.
  std::atomic<int> turn{0};
  const auto poster = [&](int parity, unsigned keycode) {
    auto& desktop = platform::backend().desktop();
    for (int i = parity; i < 2 * kRounds; i += 2) {
      while (turn.load() != i) std::this_thread::yield();
      // Both threads send the same key, 0x41; only the keycode in bits 16 and up tells them apart.
      // For 38 the value is 38 * 65536 + 1 = 2490369.
      desktop.post_message(w, 0x0100, 0x41, static_cast<std::int64_t>(keycode) << 16 | 1);
      // Stored only after the post has returned; handing over sooner would let both threads post
      // at once and make the order meaningless.
      turn.store(i + 1);
    }
  };
  std::thread first(poster, 0, 38U);
  std::thread second(poster, 1, 56U);
  first.join();
  second.join();

  const auto keycodes = [&] {
    std::vector<unsigned> out;
    for (const XEvent& e : (*target)->events()) {
      if (e.type == KeyPress) out.push_back(e.xkey.keycode);
    }
    return out;
  };
  (*target)->wait_for([&](const XEvent&) { return keycodes().size() >= kMessages; }, 10s);
  const auto received = keycodes();
  // The result of the wait isn't checked, so this line catches a timeout. It must also hold before
  // the next loop, where one lost or doubled press would shift every later index.
  ASSERT_EQ(received.size(), kMessages);
  int out_of_order = 0;
  for (std::size_t i = 0; i < received.size(); ++i) {
    // Even places belong to the first thread (38), odd ones to the second (56). Misplaced presses
    // are counted so that a failure gives one total instead of thousands of messages.
    out_of_order += received[i] != (i % 2 == 0 ? 38U : 56U) ? 1 : 0;
  }
  EXPECT_EQ(out_of_order, 0);
}

TEST_F(PlaybackX11WithWindowManager, AFoundTargetGetsThePassPostedInTheBackground) {
  auto target = test::TestWindow::open({.caption = "Background Game", .x = 300, .y = 200});
  ASSERT_TRUE(target.ok()) << target.error();
  auto front = test::TestWindow::open({.caption = "Front", .x = 600, .y = 200});
  ASSERT_TRUE(front.ok()) << front.error();
  (*front)->activate();
  const auto [ox, oy] = (*target)->origin();

  const auto lines = play(posted_profile(ox, oy));
  // The exact list also proves that no step logged an error.
  ASSERT_EQ(lines, (std::vector<std::string>{"macro_step:0", "macro_step:1", "macro_step:2",
                                             "macro_stopped:null"}));

  ASSERT_TRUE((*target)->wait_for(
      [](const XEvent& e) { return e.type == KeyRelease && e.xany.send_event; }, 5s));
  // Both keys are sent before the run ends; collect until the second release.
  (*target)->wait_for(
      [&](const XEvent&) {
        // Counts over the whole list, not just the event passed in, so the release that ended the
        // wait above is included.
        int releases = 0;
        for (const XEvent& r : (*target)->events()) releases += r.type == KeyRelease ? 1 : 0;
        return releases >= 2;
      },
      5s);
  std::vector<int> kinds;
  std::vector<KeySym> keys;
  for (XEvent e : (*target)->events()) {
    if (e.type == MappingNotify) XRefreshKeyboardMapping(&e.xmapping);
    // The window manager sends configure events of its own.
    if (!e.xany.send_event || !is_input(e)) continue;
    kinds.push_back(e.type);
    if (e.type == ButtonPress) {
      EXPECT_EQ(e.xbutton.x, 30);
      EXPECT_EQ(e.xbutton.y, 40);
    }
    if (e.type == KeyPress) keys.push_back(XLookupKeysym(&e.xkey, 0));
  }
  // The profile has no move step: the click itself posts the motion before its press and release.
  // Each of the two keys then adds a press and a release.
  EXPECT_EQ(kinds, (std::vector<int>{MotionNotify, ButtonPress, ButtonRelease, KeyPress, KeyRelease,
                                     KeyPress, KeyRelease}));
  EXPECT_EQ(keys, (std::vector<KeySym>{XK_a, XK_eacute}));
  (*front)->pump();
  // Here send_event alone isn't enough, since the window manager's configure events carry it too;
  // only posted input would be wrong.
  for (const XEvent& e : (*front)->events()) EXPECT_FALSE(e.xany.send_event && is_input(e));
}

}  // namespace
}  // namespace quillon
