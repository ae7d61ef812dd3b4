#include "engine/hotkey_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "platform/fake/fake_backend.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using engine::HotkeyBinding;
using engine::HotkeyCommand;
using Registration = platform::fake::FakeHotkeys::Registration;

class RecordingEmitter final : public engine::Emitter {
 public:
  void emit(std::string_view event, std::string payload) override {
    std::lock_guard lock(mutex_);
    events_.emplace_back(std::string(event), std::move(payload));
  }
  std::vector<std::pair<std::string, std::string>> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> events_;
};

using Events = std::vector<std::pair<std::string, std::string>>;

bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

struct LoopFixture {
  platform::fake::FakeHotkeys hotkeys;
  std::shared_ptr<RecordingEmitter> emitter = std::make_shared<RecordingEmitter>();
  std::pair<engine::HotkeySender, engine::HotkeyReceiver> channel = engine::make_hotkey_channel();
  engine::HotkeyLoop loop{hotkeys.new_queue(), channel.second, emitter};

  void send_register(std::string profile, std::uint32_t id, std::uint32_t mods, std::uint32_t vk) {
    channel.first.send({HotkeyCommand::Register{std::move(profile), id, mods | 0x4000, vk}});
  }
  void send_unregister(std::uint32_t id) { channel.first.send({HotkeyCommand::Unregister{id}}); }
};

TEST(HotkeyLoop, BindingsAreRegisteredInOrderAndInvalidOnesDropped) {
  LoopFixture f;
  f.loop.register_bindings(
      {HotkeyBinding{"p1", "Ctrl+Shift+F5", 1}, HotkeyBinding{"p2", "Ctrl+Up", 2},
       HotkeyBinding{"p3", "ctrl+shift+f5", 3}, HotkeyBinding{"p4", "Alt+7", 4}});
  // p3 holds p1's combination: its registration fails silently.
  EXPECT_EQ(f.hotkeys.registered(),
            (std::vector<Registration>{{1, 0x0006, 0x74}, {4, 0x0001, 0x37}}));
  f.hotkeys.press(0x0006, 0x74);
  f.hotkeys.press(0x0001, 0x37);
  f.loop.run_once();
  EXPECT_EQ(f.emitter->events(),
            (Events{{"hotkey_triggered", "\"p1\""}, {"hotkey_triggered", "\"p4\""}}));
}

TEST(HotkeyLoop, ARefusedRegistrationStaysMappedAndNeverFires) {
  LoopFixture f;
  f.loop.register_bindings(
      {HotkeyBinding{"first", "Ctrl+K", 1}, HotkeyBinding{"second", "Ctrl+K", 2}});
  f.hotkeys.press(0x0002, 0x4B);
  f.hotkeys.press(0x0002, 0x4B);
  f.loop.run_once();
  EXPECT_EQ(f.emitter->events(),
            (Events{{"hotkey_triggered", "\"first\""}, {"hotkey_triggered", "\"first\""}}));
}

TEST(HotkeyLoop, CommandsAreCarriedOutInOrderBeforePressesAreReported) {
  LoopFixture f;
  f.send_register("p", 1, 0x0002, 0x41);
  f.send_unregister(1);
  f.send_register("p", 2, 0x0002, 0x42);
  f.loop.run_once();
  EXPECT_EQ(f.hotkeys.registered(), (std::vector<Registration>{{2, 0x0002, 0x42}}));
  f.hotkeys.press(0x0002, 0x42);
  f.loop.run_once();
  EXPECT_EQ(f.emitter->events(), (Events{{"hotkey_triggered", "\"p\""}}));
}

TEST(HotkeyLoop, RegisteringAnIdAgainReplacesItsCombinationAndProfile) {
  LoopFixture f;
  f.send_register("old", 5, 0x0001, 0x41);
  f.send_register("new", 5, 0x0004, 0x70);
  f.loop.run_once();
  EXPECT_EQ(f.hotkeys.registered(), (std::vector<Registration>{{5, 0x0004, 0x70}}));
  f.hotkeys.press(0x0004, 0x70);
  f.loop.run_once();
  EXPECT_EQ(f.emitter->events(), (Events{{"hotkey_triggered", "\"new\""}}));
}

TEST(HotkeyLoop, PressesOfUnmappedIdsRaiseNothing) {
  LoopFixture f;
  f.hotkeys.deliver(9);  // the map is empty
  f.loop.run_once();
  f.send_register("p", 1, 0x0002, 0x41);
  f.loop.run_once();
  f.hotkeys.deliver(1);
  f.send_unregister(1);  // unregistered before the press is looked at
  f.loop.run_once();
  f.hotkeys.deliver(3);
  f.loop.run_once();
  EXPECT_TRUE(f.emitter->events().empty());
}

TEST(HotkeyLoop, ProfileIdsAreEscapedAsJsonStrings) {
  LoopFixture f;
  f.send_register("a\"b\\c", 1, 0x0002, 0x41);
  f.loop.run_once();
  f.hotkeys.press(0x0002, 0x41);
  f.loop.run_once();
  EXPECT_EQ(f.emitter->events(), (Events{{"hotkey_triggered", R"("a\"b\\c")"}}));
}

// Runs loop.wait() on a thread of its own; returned() tells whether it came back.
class Waiter {
 public:
  explicit Waiter(engine::HotkeyLoop& loop)
      : done_(std::async(std::launch::async, [&loop] { loop.wait(); })) {}
  bool returned(std::chrono::milliseconds within) {
    return done_.wait_for(within) == std::future_status::ready;
  }

 private:
  std::future<void> done_;
};

// Each source of work ends a wait at once, and a loop with nothing to do stays asleep.
TEST(HotkeyLoop, AWaitEndsOnACommandOrAPressAndOnNothingElse) {
  struct Case {
    const char* name;
    std::function<void(LoopFixture&)> cause;
  };
  const std::vector<Case> cases{
      {"a command", [](LoopFixture& f) { f.send_unregister(9); }},
      {"a press of a registered combination",
       [](LoopFixture& f) { f.hotkeys.press(0x0002, 0x74); }},
      {"a press message", [](LoopFixture& f) { f.hotkeys.deliver(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopFixture f;
    f.loop.register_bindings({HotkeyBinding{"p1", "Ctrl+F5", 1}});
    Waiter waiter(f.loop);
    EXPECT_FALSE(waiter.returned(100ms));
    c.cause(f);
    EXPECT_TRUE(waiter.returned(5s));
  }
}

TEST(HotkeyLoop, ASendBeforeTheWaitIsNotLost) {
  LoopFixture f;
  f.send_register("p", 1, 0x0002, 0x74);
  Waiter waiter(f.loop);
  EXPECT_TRUE(waiter.returned(5s));
}

TEST(HotkeyLoop, WithoutAQueueAWaitEndsOnlyOnACommand) {
  auto channel = engine::make_hotkey_channel();
  engine::HotkeyLoop loop{nullptr, channel.second, std::make_shared<RecordingEmitter>()};
  Waiter waiter(loop);
  EXPECT_FALSE(waiter.returned(100ms));
  channel.first.send({HotkeyCommand::Unregister{1}});
  EXPECT_TRUE(waiter.returned(5s));
}

TEST(HotkeyLoop, SendsAfterTheLoopIsGoneAreHarmless) {
  auto channel = engine::make_hotkey_channel();
  {
    platform::fake::FakeHotkeys hotkeys;
    engine::HotkeyLoop loop{hotkeys.new_queue(), channel.second,
                            std::make_shared<RecordingEmitter>()};
  }
  channel.first.send({HotkeyCommand::Unregister{1}});
  EXPECT_TRUE(channel.second.try_take().has_value());
}

TEST(HotkeyThread, SpawnedThreadRegistersAndReportsPresses) {
  auto& backend = platform::fake::install_fake_backend();
  auto emitter = std::make_shared<RecordingEmitter>();
  auto sender = engine::spawn_hotkey_thread({HotkeyBinding{"p1", "Ctrl+F5", 1}}, emitter);
  sender.send({HotkeyCommand::Register{"p2", 2, 0x4001, 0x41}});
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (backend.fake_hotkeys().registered().size() < 2 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(backend.fake_hotkeys().registered(),
            (std::vector<Registration>{{1, 0x0002, 0x74}, {2, 0x0001, 0x41}}));
  backend.fake_hotkeys().press(0x0001, 0x41);
  while (emitter->events().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(emitter->events(), (Events{{"hotkey_triggered", "\"p2\""}}));
}

// The thread sleeps until there is work: idle, it is never woken; a command and a
// press each cost it a wake-up or two.
TEST(HotkeyThread, AnIdleThreadIsNeverWokenAndEachSendWakesIt) {
  auto& backend = platform::fake::install_fake_backend();
  auto& hotkeys = backend.fake_hotkeys();
  auto emitter = std::make_shared<RecordingEmitter>();
  auto sender = engine::spawn_hotkey_thread({HotkeyBinding{"p1", "Ctrl+F5", 1}}, emitter);
  ASSERT_TRUE(eventually([&] { return hotkeys.registered().size() == 1; }));
  std::this_thread::sleep_for(50ms);
  const int idle_start = hotkeys.looks();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(hotkeys.looks(), idle_start) << "woken while idle";

  sender.send({HotkeyCommand::Register{"p2", 2, 0x4001, 0x41}});
  ASSERT_TRUE(eventually([&] { return hotkeys.registered().size() == 2; }));
  hotkeys.press(0x0001, 0x41);
  ASSERT_TRUE(eventually([&] { return !emitter->events().empty(); }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(emitter->events(), (Events{{"hotkey_triggered", "\"p2\""}}));
  EXPECT_LE(hotkeys.looks() - idle_start, 4);
}

}  // namespace
}  // namespace quillon
