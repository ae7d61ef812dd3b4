#include <gtest/gtest.h>

#include "call_helper.h"
#include "engine/app_state.h"
#include "model/json_read.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

using engine::HotkeyCommand;
using json::Object;
using json::Value;
using Reg = HotkeyCommand::Register;
using Unreg = HotkeyCommand::Unregister;

struct HotkeyFixture {
  test::TempDataFolder folder;
  shell::AppHandle app = shell::AppHandle::create();
  std::shared_ptr<engine::AppState> state;
  std::optional<engine::HotkeyReceiver> receiver;

  HotkeyFixture() {
    model::MacroProfile p;
    p.id = "p";
    p.name = "Profile";
    p.updated_at = 1234;
    engine::ProfileMap map;
    map.emplace(p.id, p);
    state = engine::AppState::with_profiles(std::move(map));
    app.manage(state);
    auto [sender, r] = engine::make_hotkey_channel();
    receiver.emplace(std::move(r));
    state->hotkey_sender.with([&sender = sender](auto& slot) { slot = std::move(sender); });
  }

  test::Answer set(const char* id, std::optional<const char*> hotkey) {
    Object args{{"profileId", id}};
    if (hotkey) args.emplace_back("hotkey", *hotkey == nullptr ? Value(nullptr) : Value(*hotkey));
    return test::call(app, "set_hotkey", std::move(args));
  }
  std::vector<HotkeyCommand> sent() {
    std::vector<HotkeyCommand> out;
    while (auto c = receiver->try_take()) out.push_back(std::move(*c));
    return out;
  }
  std::unordered_map<std::string, std::uint32_t> ids() { return state->hotkey_ids.copy(); }
  std::optional<std::string> stored_hotkey() { return state->profiles.copy().at("p").hotkey; }
  std::optional<std::string> file_hotkey() {
    auto p = model::parse_profile_json(test::read_bytes(folder.profiles() / "p.json"));
    EXPECT_TRUE(p.ok());
    return p ? p->hotkey : std::nullopt;
  }
};

using Sent = std::vector<HotkeyCommand>;
using Ids = std::unordered_map<std::string, std::uint32_t>;
constexpr std::optional<const char*> kNull = nullptr;

TEST(SetHotkey, AFirstHotkeyRegistersUnderTheNextId) {
  HotkeyFixture f;
  auto a = f.set("p", "Ctrl+Shift+F5");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, "null");
  EXPECT_EQ(f.sent(), (Sent{{Reg{"p", 1, 0x4006, 0x74}}}));
  EXPECT_EQ(f.ids(), (Ids{{"p", 1}}));
  EXPECT_EQ(f.stored_hotkey(), "Ctrl+Shift+F5");
  EXPECT_EQ(f.file_hotkey(), "Ctrl+Shift+F5");
  EXPECT_EQ(f.state->profiles.copy().at("p").updated_at, 1234u);
}

TEST(SetHotkey, TheSameTextAgainIsReleasedAndBoundUnderANewId) {
  HotkeyFixture f;
  ASSERT_TRUE(f.set("p", "Ctrl+Shift+F5").ok);
  f.sent();
  ASSERT_TRUE(f.set("p", "Ctrl+Shift+F5").ok);
  EXPECT_EQ(f.sent(), (Sent{{Unreg{1}}, {Reg{"p", 2, 0x4006, 0x74}}}));
  EXPECT_EQ(f.ids(), (Ids{{"p", 2}}));
}

TEST(SetHotkey, NullWithoutAHotkeySendsNothingAndWritesTheFile) {
  HotkeyFixture f;
  for (auto hotkey : {kNull, std::optional<const char*>{}}) {  // null, and the key left out
    std::filesystem::remove_all(f.folder.profiles());
    ASSERT_TRUE(f.set("p", hotkey).ok);
    EXPECT_TRUE(f.sent().empty());
    EXPECT_TRUE(f.ids().empty());
    EXPECT_EQ(f.file_hotkey(), std::nullopt);
  }
}

TEST(SetHotkey, TakingAHotkeyAwayReleasesIt) {
  HotkeyFixture f;
  ASSERT_TRUE(f.set("p", "Alt+7").ok);
  f.sent();
  ASSERT_TRUE(f.set("p", kNull).ok);
  EXPECT_EQ(f.sent(), (Sent{{Unreg{1}}}));
  EXPECT_TRUE(f.ids().empty());
  EXPECT_EQ(f.stored_hotkey(), std::nullopt);
  EXPECT_EQ(f.file_hotkey(), std::nullopt);
}

TEST(SetHotkey, AnInvalidTextFailsAfterReleasingTheOldBinding) {
  HotkeyFixture f;
  ASSERT_TRUE(f.set("p", "Alt+7").ok);
  f.sent();
  auto a = f.set("p", "Ctrl + A");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "Invalid hotkey: Ctrl + A");
  EXPECT_EQ(f.sent(), (Sent{{Unreg{1}}}));
  EXPECT_TRUE(f.ids().empty());
  EXPECT_EQ(f.state->next_hotkey_id.load(), 2u);
  EXPECT_EQ(f.stored_hotkey(), "Alt+7");
  EXPECT_EQ(f.file_hotkey(), "Alt+7");
}

TEST(SetHotkey, AnUnknownProfileFailsButKeepsTheNewBinding) {
  HotkeyFixture f;
  auto a = f.set("nobody", "Ctrl+K");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "Profile not found");
  EXPECT_EQ(f.sent(), (Sent{{Reg{"nobody", 1, 0x4002, 0x4B}}}));
  EXPECT_EQ(f.ids(), (Ids{{"nobody", 1}}));
  // A later call for the same id releases it.
  EXPECT_FALSE(f.set("nobody", kNull).ok);
  EXPECT_EQ(f.sent(), (Sent{{Unreg{1}}}));
  EXPECT_TRUE(f.ids().empty());
}

TEST(SetHotkey, AFailedSaveKeepsTheStoredTextButTheNewBinding) {
  HotkeyFixture f;
  ASSERT_TRUE(f.set("p", "Alt+7").ok);
  f.sent();
  // A file where the profile folder's parent should be.
  std::filesystem::remove_all(f.folder.root() / "Dravel");
  test::write_bytes(f.folder.root() / "Dravel", "not a folder");
  auto a = f.set("p", "Ctrl+F1");
  EXPECT_FALSE(a.ok);
  EXPECT_FALSE(a.text.empty());
  EXPECT_EQ(f.sent(), (Sent{{Unreg{1}}, {Reg{"p", 2, 0x4002, 0x70}}}));
  EXPECT_EQ(f.ids(), (Ids{{"p", 2}}));
  EXPECT_EQ(f.stored_hotkey(), "Alt+7");
}

TEST(SetHotkey, TheTextIsStoredExactlyAsSent) {
  HotkeyFixture f;
  ASSERT_TRUE(f.set("p", "shift+alt+pagedown").ok);
  EXPECT_EQ(f.stored_hotkey(), "shift+alt+pagedown");
  EXPECT_EQ(f.file_hotkey(), "shift+alt+pagedown");
}

TEST(SetHotkey, IdsAreNeverReused) {
  HotkeyFixture f;
  ASSERT_TRUE(f.set("p", "A").ok);      // 1
  EXPECT_FALSE(f.set("p", "Nope").ok);  // takes none
  EXPECT_FALSE(f.set("gone", "B").ok);  // 2, though the profile is missing
  ASSERT_TRUE(f.set("p", "C").ok);      // 3
  ASSERT_TRUE(f.set("p", kNull).ok);
  ASSERT_TRUE(f.set("p", "D").ok);  // 4
  EXPECT_EQ(f.sent(), (Sent{{Reg{"p", 1, 0x4000, 0x41}},
                            {Unreg{1}},
                            {Reg{"gone", 2, 0x4000, 0x42}},
                            {Reg{"p", 3, 0x4000, 0x43}},
                            {Unreg{3}},
                            {Reg{"p", 4, 0x4000, 0x44}}}));
}

TEST(SetHotkey, WithoutAHotkeyThreadTheBookkeepingStillHolds) {
  HotkeyFixture f;
  f.state->hotkey_sender.with([](auto& slot) { slot.reset(); });
  ASSERT_TRUE(f.set("p", "Ctrl+K").ok);
  EXPECT_EQ(f.ids(), (Ids{{"p", 1}}));
  EXPECT_EQ(f.stored_hotkey(), "Ctrl+K");
}

}  // namespace
}  // namespace quillon
