/*
 * Starts and stops macros on a fake backend while the run goes on in the background. The fixture
 * shares one AppState between the test and the application, so a test can issue commands and read
 * the flags and the current macro id directly. Sink collects the events a run sends, and tests
 * wait for those instead of guessing at timing. After a stop, the order matters: first the
 * macro_stopped event arrives, then the id is cleared, and only then is the run over.
 */
#include <gtest/gtest.h>

#include <barrier>
#include <condition_variable>
#include <thread>

#include "call_helper.h"
#include "engine/app_state.h"
#include "platform/fake/fake_backend.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using json::Object;

// A loop_count of 0 repeats until the macro is stopped. The only step is a short delay, so
// macro_step:0 comes again and again without any input being sent.
model::MacroProfile endless(std::string id) {
  model::MacroProfile p;
  p.id = id;
  p.name = id;
  p.loop_count = 0;
  p.steps = {{"s", model::Delay{5}, true, ""}};
  return p;
}

// The app's events as "name:payload" lines.
class Sink {
 public:
  // The callback keeps a pointer to this object, which is why Sink can't be copied and must
  // unregister itself. Events arrive while the test thread is waiting, so the lines are guarded by
  // the mutex.
  explicit Sink(const shell::AppHandle& app) : app_(app) {
    app.set_event_sink([this](std::string_view event, std::string payload) {
      std::lock_guard lock(mutex_);
      lines_.push_back(std::string(event) + ":" + payload);
      changed_.notify_all();
    });
  }
  // The count covers everything since the Sink was made, not just new events, so a line that came
  // before the call is found at once. Gives false after ten seconds.
  bool wait_for(const std::string& line, std::size_t count = 1) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] {
      return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line)) >= count;
    });
  }
  std::size_t count(const std::string& line) {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
  }

  // Unregisters before the members are destroyed, so that later events don't reach a mutex and a
  // list that are gone.
  ~Sink() { app_.set_event_sink(nullptr); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

 private:
  shell::AppHandle app_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

class PlaybackCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_ = &platform::fake::install_fake_backend();
    engine::ProfileMap map;
    map["a"] = endless("a");
    map["b"] = endless("b");
    state_ = engine::AppState::with_profiles(std::move(map));
    app_.manage(state_);
  }
  void TearDown() override {
    (void)test::call(app_, "stop_macro");
    // Lets a run that is still finishing reach its end before the backend goes.
    std::this_thread::sleep_for(50ms);
  }
  // The task empties the id just after its last event.
  bool id_cleared() {
    // 200 tries of 5 ms give the task about one second.
    for (int i = 0; i < 200; ++i) {
      if (!state_->current_macro_id.copy()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  test::Answer start(const char* id) { return test::call(app_, "start_macro", Object{{"id", id}}); }

  platform::fake::FakeBackend* fake_ = nullptr;
  shell::AppHandle app_ = shell::AppHandle::create();
  std::shared_ptr<engine::AppState> state_;
};

TEST_F(PlaybackCommands, UnknownProfile) {
  auto a = start("zzz");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "Profile not found");
  // A refused start must leave no trace, or the next start would be told that a macro is already
  // running.
  EXPECT_FALSE(state_->flags->running.load());
  EXPECT_EQ(state_->current_macro_id.copy(), std::nullopt);
}

TEST_F(PlaybackCommands, StartRunsAndStopEndsIt) {
  Sink sink(app_);
  auto a = start("a");
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.text, "null");
  EXPECT_TRUE(state_->flags->running.load());
  EXPECT_EQ(state_->current_macro_id.copy(), "a");
  // The profile has a single step, so three events for step 0 mean that the loop has come round
  // again.
  ASSERT_TRUE(sink.wait_for("macro_step:0", 3));

  // Also for the running profile's own id.
  for (const char* id : {"a", "b"}) {
    auto again = start(id);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.text, "A macro is already running");
  }
  EXPECT_EQ(state_->current_macro_id.copy(), "a");

  auto stop = test::call(app_, "stop_macro");
  EXPECT_TRUE(stop.ok);
  EXPECT_EQ(stop.text, "null");
  ASSERT_TRUE(sink.wait_for("macro_stopped:null"));
  EXPECT_FALSE(state_->flags->running.load());
  EXPECT_TRUE(id_cleared());
}

TEST_F(PlaybackCommands, StopWithNothingRunning) {
  // A value no run has set, so a stop that reset the step would be noticed.
  state_->flags->current_step = 4;
  auto a = test::call(app_, "stop_macro");
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.text, "null");
  EXPECT_FALSE(state_->flags->running.load());
  EXPECT_EQ(state_->flags->current_step.load(), 4U);
}

TEST_F(PlaybackCommands, SimultaneousStartsStartOneRun) {
  for (int round = 0; round < 20; ++round) {
    Sink sink(app_);
    std::barrier sync(2);
    test::Answer first;
    test::Answer second;
    std::thread t1([&] {
      // Each thread waits here until the other has arrived, which makes the two start commands
      // overlap as closely as possible.
      sync.arrive_and_wait();
      first = start("a");
    });
    std::thread t2([&] {
      sync.arrive_and_wait();
      second = start("b");
    });
    t1.join();
    t2.join();
    // Exactly one of the two must succeed. Which one is left open, so the checks below follow the
    // winner.
    ASSERT_NE(first.ok, second.ok) << round;
    EXPECT_EQ((first.ok ? second : first).text, "A macro is already running");
    EXPECT_EQ(state_->current_macro_id.copy(), first.ok ? "a" : "b");
    (void)test::call(app_, "stop_macro");
    ASSERT_TRUE(sink.wait_for("macro_stopped:null"));
    ASSERT_TRUE(id_cleared());
    // The Sink is new in each round, so a second event would mean that both starts had produced a
    // run.
    EXPECT_EQ(sink.count("macro_stopped:null"), 1U);
  }
}

TEST_F(PlaybackCommands, StopThenStartWhileTheOldRunIsInItsDelay) {
  engine::ProfileMap map;
  auto slow = endless("slow");
  slow.steps = {{"s", model::Delay{300}, true, ""}};
  map["slow"] = slow;
  map["b"] = endless("b");
  state_->profiles.with([&](engine::ProfileMap& m) { m = map; });

  Sink sink(app_);
  ASSERT_TRUE(start("slow").ok);
  ASSERT_TRUE(sink.wait_for("macro_step:0"));
  (void)test::call(app_, "stop_macro");
  ASSERT_TRUE(start("b").ok);
  // Longer than the old run's 300 ms delay, so that run has woken up by now. It must not clear the
  // flag or the id, which belong to b, nor announce a stop.
  std::this_thread::sleep_for(450ms);
  EXPECT_TRUE(state_->flags->running.load());
  EXPECT_EQ(state_->current_macro_id.copy(), "b");
  EXPECT_EQ(sink.count("macro_stopped:null"), 0U);
  (void)test::call(app_, "stop_macro");
  ASSERT_TRUE(sink.wait_for("macro_stopped:null"));
  EXPECT_TRUE(id_cleared());
  EXPECT_EQ(sink.count("macro_stopped:null"), 1U);
}

TEST_F(PlaybackCommands, StatusFollowsARunHeldByTheFocusGate) {
  auto gated = endless("gated \"one\"");
  gated.target_window = "Editor";
  state_->profiles.with([&](engine::ProfileMap& m) { m[gated.id] = gated; });
  // The gate holds the run before its first step, so 7 must still be there in both statuses. The
  // quotes in the id check that it is escaped in the JSON.
  state_->flags->current_step = 7;

  Sink sink(app_);
  ASSERT_TRUE(start("gated \"one\"").ok);
  ASSERT_TRUE(sink.wait_for("macro_paused:null"));
  EXPECT_EQ(test::call(app_, "get_status").text,
            R"({"running":true,"paused":true,"recording":false,)"
            R"("current_macro_id":"gated \"one\"","current_step":7})");

  (void)test::call(app_, "stop_macro");
  ASSERT_TRUE(sink.wait_for("macro_stopped:null"));
  ASSERT_TRUE(id_cleared());
  EXPECT_EQ(test::call(app_, "get_status").text,
            R"({"running":false,"paused":false,"recording":false,)"
            R"("current_macro_id":null,"current_step":7})");
}

TEST_F(PlaybackCommands, ARunKeepsTheProfileAsItWasWhenItStarted) {
  Sink sink(app_);
  ASSERT_TRUE(start("a").ok);
  ASSERT_TRUE(sink.wait_for("macro_step:0"));
  // The new step would move the mouse, so a run that read the profile again would leave a call in
  // the fake input.
  state_->profiles.with([](engine::ProfileMap& m) {
    m["a"].steps = {{"s", model::MouseMove{1, 2}, true, ""}};
  });
  ASSERT_TRUE(sink.wait_for("macro_step:0", 5));
  (void)test::call(app_, "stop_macro");
  ASSERT_TRUE(sink.wait_for("macro_stopped:null"));
  EXPECT_TRUE(fake_->fake_input().calls().empty());
}

// A stopped run asleep in a long Delay holds the application's events, its state and
// its runtime; once the application's last handle goes, the run goes with it.
TEST(StoppedRun, InALongDelayEndsWithItsApplication) {
  platform::fake::install_fake_backend();
  model::MacroProfile wait;
  wait.id = "wait";
  wait.name = "wait";
  wait.loop_count = 1;
  wait.steps = {{"s", model::Delay{600000}, true, ""}};
  engine::ProfileMap map;
  map["wait"] = wait;
  auto state = engine::AppState::with_profiles(std::move(map));
  // Watches the state without keeping it alive.
  const std::weak_ptr<engine::AppState> watched = state;
  {
    auto app = shell::AppHandle::create();
    // Hands over the test's own reference; a copy kept here would hold the state alive and the
    // final check would fail.
    app.manage(std::move(state));
    Sink sink(app);
    ASSERT_TRUE(test::call(app, "start_macro", Object{{"id", "wait"}}).ok);
    ASSERT_TRUE(sink.wait_for("macro_step:0"));
    ASSERT_TRUE(test::call(app, "stop_macro").ok);
  }
  // The delay lasts ten minutes, so the state can't have been released by the run simply
  // finishing.
  EXPECT_TRUE(watched.expired()) << "the run's frame outlived its application";
}

}  // namespace
}  // namespace quillon
