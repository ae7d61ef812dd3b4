// Global hotkeys against a real X server: the setup step's thread grabs the stored
// combinations, and XTest presses come back as hotkey_triggered.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "engine/app_state.h"
#include "lib/setup_hook.h"
#include "xtest_injector.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

model::MacroProfile profile(std::string id, std::string hotkey) {
  model::MacroProfile p;
  p.id = std::move(id);
  p.name = p.id;
  p.hotkey = std::move(hotkey);
  return p;
}

class HotkeysOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(test::shared_x11_backend(), "");
    injector_ = std::make_unique<test::Injector>();
    ASSERT_TRUE(injector_->ok());
    app_.set_event_sink([this](std::string_view event, std::string payload) {
      std::lock_guard lock(mutex_);
      events_.emplace_back(std::string(event), std::move(payload));
    });
  }

  void setup(std::vector<model::MacroProfile> profiles) {
    engine::ProfileMap map;
    for (auto& p : profiles) map.emplace(p.id, std::move(p));
    state_ = engine::AppState::with_profiles(std::move(map));
    app_.manage(state_);
    lib::setup_hook(app_);
  }
  std::vector<std::pair<std::string, std::string>> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // The thread grabs its bindings soon after the setup step: presses go in until one
  // is reported, and the record starts afresh.
  void wait_ready(const std::function<void()>& press) {
    ASSERT_TRUE(test::eventually([&] {
      press();
      std::this_thread::sleep_for(20ms);
      return !events().empty();
    })) << "the hotkey never fired";
    std::this_thread::sleep_for(50ms);
    std::lock_guard lock(mutex_);
    events_.clear();
  }
  void press_ctrl_shift(const std::string& key, std::chrono::milliseconds hold = 0ms) {
    injector_->key("Control_L", true);
    injector_->key("Shift_L", true);
    injector_->key(key, true);
    std::this_thread::sleep_for(hold);
    injector_->key(key, false);
    injector_->key("Shift_L", false);
    injector_->key("Control_L", false);
  }

  std::unique_ptr<test::Injector> injector_;
  shell::AppHandle app_ = shell::AppHandle::create();
  std::shared_ptr<engine::AppState> state_;
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> events_;
};

using Events = std::vector<std::pair<std::string, std::string>>;

TEST_F(HotkeysOnX11, AGrabbedCombinationEmitsTheProfileIdAndASecondHolderNeverFires) {
  setup({profile("first", "Ctrl+Shift+F5"), profile("second", "ctrl+shift+f5")});
  wait_ready([&] { press_ctrl_shift("F5"); });
  // The lower id was registered first and holds the combination.
  const auto ids = state_->hotkey_ids.copy();
  const std::string winner = ids.at("first") < ids.at("second") ? "first" : "second";

  press_ctrl_shift("F5");
  ASSERT_TRUE(test::eventually([&] { return !events().empty(); }));
  press_ctrl_shift("F5");
  ASSERT_TRUE(test::eventually([&] { return events().size() >= 2; }));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(events(), (Events{{"hotkey_triggered", "\"" + winner + "\""},
                              {"hotkey_triggered", "\"" + winner + "\""}}));
}

TEST_F(HotkeysOnX11, HoldingTheCombinationGivesOneEvent) {
  setup({profile("p", "Ctrl+Shift+K")});
  wait_ready([&] { press_ctrl_shift("k"); });
  press_ctrl_shift("k", 1000ms);  // well past the server's first repeat
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(events(), (Events{{"hotkey_triggered", "\"p\""}}));
}

TEST_F(HotkeysOnX11, CapsLockAndNumLockDoNotStopAHotkey) {
  setup({profile("p", "Alt+7")});
  wait_ready([&] {
    injector_->key("Alt_L", true);
    injector_->tap("7");
    injector_->key("Alt_L", false);
  });
  injector_->tap("Caps_Lock");
  injector_->tap("Num_Lock");
  injector_->key("Alt_L", true);
  injector_->tap("7");
  injector_->key("Alt_L", false);
  injector_->tap("Caps_Lock");
  injector_->tap("Num_Lock");
  ASSERT_TRUE(test::eventually([&] { return !events().empty(); }));
  EXPECT_EQ(events(), (Events{{"hotkey_triggered", "\"p\""}}));
}

TEST_F(HotkeysOnX11, ACombinationHeldByAnotherClientIsRefusedSilently) {
  injector_->grab_ctrl_shift("F6");
  setup({profile("p", "Ctrl+Shift+F6"), profile("q", "Ctrl+Shift+F7")});
  wait_ready([&] { press_ctrl_shift("F7"); });
  press_ctrl_shift("F6");
  press_ctrl_shift("F7");
  ASSERT_TRUE(test::eventually([&] { return !events().empty(); }));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(events(), (Events{{"hotkey_triggered", "\"q\""}}));
}

}  // namespace
}  // namespace quillon
