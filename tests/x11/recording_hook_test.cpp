// Recording against a real X server: input injected with XTest comes back as steps.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/recording.h"
#include "xtest_injector.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using A = std::vector<model::ActionType>;

A without_delays(const std::vector<model::MacroStep>& steps, std::size_t from) {
  A out;
  for (std::size_t i = from; i < steps.size(); ++i) {
    if (!std::holds_alternative<model::Delay>(steps[i].action)) out.push_back(steps[i].action);
  }
  return out;
}

// Another recorder, in a process of its own: a second RECORD client on the server.
class RecordingPeer {
 public:
  RecordingPeer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(QUILLON_RECORD_PEER, QUILLON_RECORD_PEER, nullptr);
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~RecordingPeer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  RecordingPeer(const RecordingPeer&) = delete;
  RecordingPeer& operator=(const RecordingPeer&) = delete;

  // Probes with moves until the peer says it records. It ends when this does.
  bool wait_ready(test::Injector& injector) {
    int probe = 0;
    return test::eventually([&] {
      injector.move(1 + probe++ % 2, 2);
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 5) != 1) return false;
      // Nothing to read is a peer that ended before it was ready.
      char said[8];
      return read(out_, said, sizeof said) > 0;
    });
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

class RecordingOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(test::shared_x11_backend(), "");
    injector_ = std::make_unique<test::Injector>();
    ASSERT_TRUE(injector_->ok());
  }
  void TearDown() override { (void)engine::stop_recording_core(*state_); }

  // Starts a recording and returns once its listener sees input, with the index of
  // the first step that follows: probe moves go in until one comes back.
  std::size_t start() {
    engine::start_recording_core(state_);
    int probe = 0;
    const bool seen = test::eventually([&] {
      injector_->move(1 + probe++ % 2, 1);
      std::this_thread::sleep_for(5ms);
      return !state_->recorded_steps.copy().empty();
    });
    EXPECT_TRUE(seen) << "the listener never saw input";
    std::this_thread::sleep_for(100ms);
    return state_->recorded_steps.copy().size();
  }
  // Waits until `count` steps other than delays follow `from`.
  A wait_for(std::size_t from, std::size_t count) {
    (void)test::eventually(
        [&] { return without_delays(state_->recorded_steps.copy(), from).size() >= count; });
    std::this_thread::sleep_for(100ms);  // and for anything extra
    return without_delays(state_->recorded_steps.copy(), from);
  }

  std::unique_ptr<test::Injector> injector_;
  std::shared_ptr<engine::AppState> state_ = engine::AppState::with_profiles({});
};

TEST_F(RecordingOnX11, InjectedInputBecomesTheExpectedSteps) {
  const std::size_t from = start();
  injector_->move(100, 120);
  injector_->click(1);
  injector_->click(3);
  injector_->click(2);
  injector_->click(8);  // a side button
  injector_->tap("a");
  injector_->tap("Shift_R");
  injector_->tap("F5");
  injector_->tap("Caps_Lock");  // no player presses it: left out
  injector_->tap("Caps_Lock");
  injector_->click(5);
  injector_->click(5);
  injector_->click(4);
  injector_->click(6);
  injector_->click(7);
  injector_->move(300, 40);
  using model::MouseButton;
  using model::ScrollDir;
  // Clicks and wheel turns happen where the pointer is.
  EXPECT_EQ(
      wait_for(from, 14),
      (A{model::MouseMove{100, 120}, model::MouseClick{100, 120, MouseButton::Left},
         model::MouseClick{100, 120, MouseButton::Right},
         model::MouseClick{100, 120, MouseButton::Middle},
         model::MouseClick{100, 120, MouseButton::Left}, model::KeyPress{"a"},
         model::KeyPress{"shift"}, model::KeyPress{"F5"},
         model::Scroll{100, 120, ScrollDir::Down, 1}, model::Scroll{100, 120, ScrollDir::Down, 1},
         model::Scroll{100, 120, ScrollDir::Up, 1}, model::Scroll{100, 120, ScrollDir::Left, 1},
         model::Scroll{100, 120, ScrollDir::Right, 1}, model::MouseMove{300, 40}}));
}

TEST_F(RecordingOnX11, KeypadKeysFollowNumLock) {
  const std::size_t from = start();
  injector_->tap("KP_7");  // Num Lock off: the keypad's Home
  injector_->tap("Num_Lock");
  injector_->tap("KP_7");
  injector_->tap("KP_Decimal");  // the decimal point is not played by anyone
  injector_->tap("KP_Add");
  injector_->tap("Num_Lock");
  injector_->tap("KP_Left");
  EXPECT_EQ(wait_for(from, 4), (A{model::KeyPress{"Home"}, model::KeyPress{"7"},
                                  model::KeyPress{"+"}, model::KeyPress{"left"}}));
}

TEST_F(RecordingOnX11, AHeldKeyRecordsEveryRepeatWithTheDelaysBetween) {
  const std::size_t from = start();
  injector_->key("b", true);
  std::this_thread::sleep_for(900ms);  // the server repeats after 660 ms, then every 40 ms
  injector_->key("b", false);
  std::this_thread::sleep_for(100ms);
  const auto steps = state_->recorded_steps.copy();
  std::size_t presses = 0;
  std::size_t delays = 0;
  for (std::size_t i = from; i < steps.size(); ++i) {
    if (std::holds_alternative<model::KeyPress>(steps[i].action)) {
      EXPECT_EQ(std::get<model::KeyPress>(steps[i].action).key, "b");
      ++presses;
    } else if (const auto* d = std::get_if<model::Delay>(&steps[i].action)) {
      // A repeat is a press after a gap, not a release and a press at once.
      if (presses > 0) {
        EXPECT_GT(d->ms, 20u);
        ++delays;
      }
    } else {
      ADD_FAILURE() << "unexpected step " << model::action_kind_name(steps[i].action);
    }
  }
  EXPECT_GE(presses, 4u);
  EXPECT_EQ(delays, presses - 1);
}

TEST_F(RecordingOnX11, TwoRecordingsInARowRecordEveryEventOnce) {
  (void)start();
  injector_->tap("a");
  (void)wait_for(0, 1);
  (void)engine::stop_recording_core(*state_);
  // The second listener starts at once; the first one may still be winding down.
  const std::size_t from = start();
  for (const char* k : {"c", "d", "e"}) injector_->tap(k);
  EXPECT_EQ(wait_for(from, 3),
            (A{model::KeyPress{"c"}, model::KeyPress{"d"}, model::KeyPress{"e"}}));
  const auto steps = engine::stop_recording_core(*state_);
  // Nothing after the stop is recorded.
  injector_->tap("f");
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(state_->recorded_steps.copy(), steps);
}

TEST_F(RecordingOnX11, AFloodOfMovesIsRecordedWholeWithAnotherRecorderAttached) {
  RecordingPeer peer;
  ASSERT_TRUE(peer.wait_ready(*injector_));
  const std::size_t from = start();
  constexpr int kMoves = 50'000;
  injector_->flood_moves(kMoves);
  // Until every move has come, or nothing more came for 300 ms.
  std::size_t last = 0;
  for (int rounds = 0; rounds < 60; ++rounds) {
    std::this_thread::sleep_for(300ms);
    const std::size_t now = without_delays(state_->recorded_steps.copy(), from).size();
    if (now >= kMoves || now == last) break;
    last = now;
  }
  const A moves = without_delays(engine::stop_recording_core(*state_), from);
  ASSERT_EQ(moves.size(), static_cast<std::size_t>(kMoves));
  for (int i = 0; i < kMoves; ++i) {
    // The injector's pattern: every move goes somewhere else than the one before.
    const model::ActionType expected = model::MouseMove{10 + i % 1000, 10 + i % 700};
    ASSERT_EQ(moves[static_cast<std::size_t>(i)], expected) << "move " << i;
  }
}

}  // namespace
}  // namespace quillon
