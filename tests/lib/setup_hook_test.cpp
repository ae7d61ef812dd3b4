#include "lib/setup_hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "call_helper.h"
#include "engine/app_state.h"
#include "platform/fake/fake_backend.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using Registration = platform::fake::FakeHotkeys::Registration;

model::MacroProfile profile(std::string id, std::optional<std::string> hotkey) {
  model::MacroProfile p;
  p.id = std::move(id);
  p.name = p.id;
  p.hotkey = std::move(hotkey);
  return p;
}

struct SetupFixture {
  platform::fake::FakeBackend& backend = platform::fake::install_fake_backend();
  shell::AppHandle app = shell::AppHandle::create();
  std::shared_ptr<engine::AppState> state;
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> events;

  explicit SetupFixture(std::vector<model::MacroProfile> profiles) {
    engine::ProfileMap map;
    for (auto& p : profiles) map.emplace(p.id, std::move(p));
    state = engine::AppState::with_profiles(std::move(map));
    app.manage(state);
    app.set_event_sink([this](std::string_view event, std::string payload) {
      std::lock_guard lock(mutex);
      events.emplace_back(std::string(event), std::move(payload));
    });
  }
  // Waits for the hotkey thread to have made `n` registrations.
  std::vector<Registration> registrations(std::size_t n) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (backend.fake_hotkeys().registered().size() < n &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    return backend.fake_hotkeys().registered();
  }
  std::vector<std::pair<std::string, std::string>> wait_events(std::size_t n) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (events.size() >= n || std::chrono::steady_clock::now() > deadline) return events;
      }
      std::this_thread::sleep_for(1ms);
    }
  }
  std::unordered_map<std::string, std::uint32_t> ids() { return state->hotkey_ids.copy(); }
  bool has_sender() {
    return state->hotkey_sender.with([](auto& s) { return s.has_value(); });
  }
};

TEST(SetupHook, WithoutHotkeysTheThreadStartsAllTheSame) {
  SetupFixture f({profile("a", std::nullopt), profile("b", std::nullopt)});
  lib::setup_hook(f.app);
  EXPECT_TRUE(f.ids().empty());
  EXPECT_EQ(f.state->next_hotkey_id.load(), 1u);
  ASSERT_TRUE(f.has_sender());
  // The stored sender reaches a running thread.
  f.state->hotkey_sender.with([](std::optional<engine::HotkeySender>& s) {
    s->send({engine::HotkeyCommand::Register{"a", 7, 0x4002, 0x41}});
  });
  EXPECT_EQ(f.registrations(1), (std::vector<Registration>{{7, 0x0002, 0x41}}));
  f.backend.fake_hotkeys().press(0x0002, 0x41);
  EXPECT_EQ(f.wait_events(1),
            (std::vector<std::pair<std::string, std::string>>{{"hotkey_triggered", "\"a\""}}));
}

TEST(SetupHook, IdsFollowTheMapOrderAndEveryStoredTextGetsOne) {
  SetupFixture f({profile("a", "Ctrl+Shift+F5"), profile("b", std::nullopt),
                  profile("c", "Ctrl+Nope"), profile("d", "Alt+7")});
  std::vector<std::string> with_hotkey;
  for (const auto& [id, p] : f.state->profiles.copy()) {
    if (p.hotkey) with_hotkey.push_back(id);
  }
  lib::setup_hook(f.app);
  const auto ids = f.ids();
  ASSERT_EQ(ids.size(), 3u);
  for (std::size_t i = 0; i < with_hotkey.size(); ++i) {
    EXPECT_EQ(ids.at(with_hotkey[i]), i + 1) << with_hotkey[i];
  }
  EXPECT_EQ(f.state->next_hotkey_id.load(), 4u);
  // The invalid text took an id but registers nothing.
  auto regs = f.registrations(2);
  std::sort(regs.begin(), regs.end(), [](const auto& l, const auto& r) { return l.vk < r.vk; });
  EXPECT_EQ(regs,
            (std::vector<Registration>{{ids.at("d"), 0x0001, 0x37}, {ids.at("a"), 0x0006, 0x74}}));
}

TEST(SetupHook, SetHotkeyGoesOnFromTheIdsThatStartUpGaveOut) {
  test::TempDataFolder folder;
  SetupFixture f({profile("a", "Ctrl+A"), profile("b", std::nullopt), profile("c", "Ctrl+C")});
  // The fixture installed a backend of its own; set_hotkey's save goes to the folder.
  f.backend.app_data = folder.root();
  lib::setup_hook(f.app);
  EXPECT_EQ(f.state->next_hotkey_id.load(), 3u);
  // Lets the hotkey thread take its queue from this test's backend before the next
  // test installs another.
  EXPECT_EQ(f.registrations(2).size(), 2u);
  auto a = test::call(f.app, "set_hotkey", json::Object{{"profileId", "b"}, {"hotkey", "Ctrl+B"}});
  ASSERT_TRUE(a.ok) << a.text;
  const auto ids = f.ids();
  EXPECT_EQ(ids.at("b"), 3u);
  std::set<std::uint32_t> given;
  for (const auto& [id, hotkey_id] : ids) given.insert(hotkey_id);
  EXPECT_EQ(given, (std::set<std::uint32_t>{1, 2, 3}));
}

TEST(SetupHook, TwoProfilesWithOneCombinationEachGetAnIdButOnlyOneFires) {
  SetupFixture f({profile("a", "Ctrl+K"), profile("b", "ctrl+k")});
  lib::setup_hook(f.app);
  EXPECT_EQ(f.ids().size(), 2u);
  const auto regs = f.registrations(1);
  ASSERT_EQ(regs.size(), 1u);
  const std::string winner = regs[0].id == f.ids().at("a") ? "a" : "b";
  f.backend.fake_hotkeys().press(0x0002, 0x4B);
  EXPECT_EQ(f.wait_events(1), (std::vector<std::pair<std::string, std::string>>{
                                  {"hotkey_triggered", "\"" + winner + "\""}}));
}

}  // namespace
}  // namespace quillon
