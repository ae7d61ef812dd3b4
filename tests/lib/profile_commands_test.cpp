/*
 * Exercises the profile and preset commands against a temporary data folder and checks each result
 * in three places: the answer, the list held in memory and the files on disk. Profiles go in as
 * JSON values and come back as text that is parsed again for comparison. Calling restart builds a
 * new application on the same folder, so whatever is still listed afterwards must have been
 * stored. The failure tests put a file or a folder in the way of a write and check what the
 * command leaves behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/unix_time.h"
#include "call_helper.h"
#include "engine/app_state.h"
#include "json/parse.h"
#include "json/write.h"
#include "lib/commands.h"
#include "model/json_read.h"
#include "model/json_write.h"
#include "store/plain_name.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using json::Object;
using json::Value;
using test::entries;
using test::sample_profile;

// The program as the page reaches it, on a temporary data folder.
class ProfileCommands : public ::testing::Test {
 protected:
  // Without arguments an empty object is sent, which suits the commands that need none.
  test::Answer call(const char* cmd, Value args = Object{}) {
    return test::call(app_, cmd, std::move(args));
  }
  // Starts the program's state afresh, loading whatever the folder holds.
  void restart() {
    // The old application is replaced, while the folder stays as it is. What lived only in memory
    // is lost here.
    app_ = shell::AppHandle::create();
    app_.manage(engine::AppState::create());
  }
  // A failed call or an answer that isn't an array is recorded as a test failure and gives an
  // empty list.
  std::vector<Value> listed(const char* cmd = "get_profiles") {
    auto a = call(cmd);
    EXPECT_TRUE(a.ok) << a.text;
    auto v = json::parse(a.text);
    EXPECT_TRUE(v.ok() && v->is_array()) << a.text;
    return v.ok() && v->is_array() ? v->as_array() : std::vector<Value>{};
  }
  // A set, because the order of the listed profiles doesn't matter to the tests. Equal ids would
  // merge into one, so tests that care about the number also look at the files or the list size.
  std::set<std::string> ids() {
    std::set<std::string> out;
    for (const auto& p : listed()) out.insert(p.find("id")->as_string());
    return out;
  }
  // Goes through the JSON text, so the command receives the same shape the program itself writes.
  // The result is taken without a check, so the profile must be one that can be parsed back.
  static Value value_of(const model::MacroProfile& p) {
    return json::parse(model::profile_to_json(p)).value();
  }
  static model::MacroProfile profile_of(const std::string& json_text) {
    return model::parse_profile_json(json_text).value();
  }
  // Makes every save fail: the folder "Dravel" can't be made where a file stands.
  void block_the_folder() { test::write_bytes(data_.root() / "Dravel", "in the way"); }

  // Must be declared before app_: members are initialised in order, so the folder is in place when
  // the state is created and loads from it, and it is removed only after the application has gone.
  test::TempDataFolder data_;
  shell::AppHandle app_ = [] {
    auto app = shell::AppHandle::create();
    app.manage(engine::AppState::create());
    return app;
  }();
};

TEST_F(ProfileCommands, AnEmptyFolderListsNothing) {
  EXPECT_EQ(call("get_profiles").text, "[]");
  // Neither starting up nor listing may create anything on disk.
  EXPECT_TRUE(entries(data_.root()).empty());
}

TEST_F(ProfileCommands, StartUpLoadsTheStoredProfiles) {
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(sample_profile("kept"))}}).ok);
  restart();
  auto list = listed();
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(profile_of(json::to_compact(list[0])), sample_profile("kept"));
}

TEST_F(ProfileCommands, NewProfileHasTheDefaultsAndIsStored) {
  // Read before the command runs, so it is a lower bound for the creation time.
  std::uint64_t before = unix_seconds_now();
  auto a = call("new_profile", Object{{"name", "  Untrimmed  "}});
  ASSERT_TRUE(a.ok) << a.text;
  auto p = profile_of(a.text);
  EXPECT_EQ(p.name, "  Untrimmed  ");
  EXPECT_EQ(p.id.size(), 36U);
  EXPECT_EQ(p.hotkey, std::nullopt);
  EXPECT_EQ(p.target_window, std::nullopt);
  EXPECT_FALSE(p.background_mode);
  EXPECT_TRUE(p.steps.empty());
  EXPECT_EQ(p.loop_count, 1U);
  EXPECT_EQ(p.humanization, (model::HumanizationSettings{true, 3, 20, true, 8}));
  EXPECT_GE(p.created_at, before);
  // Leaves room for the clock to tick over between the two stamps.
  EXPECT_LE(p.updated_at - p.created_at, 1U);
  // The answer is parsed first and then written out in the indented form, which must match the
  // file byte for byte.
  EXPECT_EQ(test::read_bytes(data_.profiles() / (p.id + ".json")),
            model::profile_to_pretty_json(p));
  EXPECT_EQ(ids(), std::set<std::string>{p.id});
}

// Profiles are told apart by id alone, so equal names give two entries and two files.
TEST_F(ProfileCommands, NewProfileWithATakenNameMakesASecondProfile) {
  auto first = profile_of(call("new_profile", Object{{"name", "Same"}}).text);
  auto second = profile_of(call("new_profile", Object{{"name", "Same"}}).text);
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(ids(), (std::set<std::string>{first.id, second.id}));
  EXPECT_EQ(entries(data_.profiles()).size(), 2U);
}

TEST_F(ProfileCommands, NewProfileKeepsItsProfileWhenTheFileCantBeWritten) {
  block_the_folder();
  auto a = call("new_profile", Object{{"name", ""}});
  // The command still succeeds although nothing could be written, unlike save_profile and
  // import_preset, which report the error.
  ASSERT_TRUE(a.ok) << a.text;
  auto p = profile_of(a.text);
  EXPECT_EQ(ids(), std::set<std::string>{p.id});
  restart();
  EXPECT_TRUE(ids().empty()) << "it lived in memory only";
}

TEST_F(ProfileCommands, SaveProfileStoresExactlyWhatWasSent) {
  auto p = sample_profile("sent");
  // Times that no present-day clock would give, so a save that stamped the profile itself would be
  // noticed.
  p.created_at = 5;
  p.updated_at = 7;
  p.hotkey = "Alt+F4";
  auto a = call("save_profile", Object{{"profile", value_of(p)}});
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, "null");
  auto list = listed();
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(profile_of(json::to_compact(list[0])), p);
  EXPECT_EQ(test::read_bytes(data_.profiles() / "sent.json"), model::profile_to_pretty_json(p));
}

TEST_F(ProfileCommands, SaveProfileReplacesTheStoredOne) {
  auto p = sample_profile("p1", "before");
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(p)}}).ok);
  p.name = "after";
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(p)}}).ok);
  auto list = listed();
  // Saving under the same id replaces the entry instead of adding one. The restart below shows
  // that the file was replaced as well.
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(list[0].find("name")->as_string(), "after");
  restart();
  EXPECT_EQ(listed()[0].find("name")->as_string(), "after");
}

TEST_F(ProfileCommands, AFailedSaveChangesNeitherMemoryNorDisk) {
  auto p = sample_profile("p1", "stored");
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(p)}}).ok);
  // A folder where the new file should go makes the rename fail.
  fs::remove(data_.profiles() / "p1.json");
  // The inner folder x lets the last check show that the obstacle itself was left untouched.
  fs::create_directories(data_.profiles() / "p1.json" / "x");

  auto changed = p;
  changed.name = "changed";
  auto a = call("save_profile", Object{{"profile", value_of(changed)}});
  EXPECT_FALSE(a.ok);
  // The system's own message reaches the page; 21 is the Linux number for this error.
  EXPECT_EQ(a.text, "Is a directory (os error 21)");
  EXPECT_EQ(listed()[0].find("name")->as_string(), "stored");
  // Only the obstacle is left, so the failed save has cleaned up any file it had begun beside it.
  EXPECT_EQ(entries(data_.profiles()), std::vector<std::string>{"p1.json"});
  EXPECT_TRUE(fs::is_directory(data_.profiles() / "p1.json" / "x"));
}

TEST_F(ProfileCommands, SaveProfileRefusesHalfPairsItWouldNeverRead) {
  const auto p = sample_profile("halves");
  const std::string profile = model::profile_to_json(p);
  // An unknown argument or an unknown member holds half of a surrogate pair.
  for (const std::string& text :
       {R"({"note":"\ud800","profile":)" + profile + "}",
        R"({"profile":)" + profile.substr(0, profile.size() - 1) + R"(,"extra":["\udc00"]}})"}) {
    // The text goes in unparsed, because the fault lies in the text itself and must be found by
    // the command that reads it.
    auto a = test::call_text(app_, "save_profile", text);
    EXPECT_FALSE(a.ok);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(a.text.rfind("invalid args for command save_profile: lone ", 0), 0U) << a.text;
  }
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(entries(data_.profiles()).empty());
}

// The id becomes the file name, so "../escape" would point outside the profiles folder. It is
// refused before any folder is created, which is why the root is still empty.
TEST_F(ProfileCommands, AnIdThatIsNoPlainNameIsRefused) {
  auto a = call("save_profile", Object{{"profile", value_of(sample_profile("../escape"))}});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, store::kNotPlainName);
  EXPECT_TRUE(ids().empty());
  EXPECT_TRUE(entries(data_.root()).empty());

  // Delete applies the same rule. An unknown but plain id succeeds, so the refusal here is about
  // the form of the id, not about the profile being absent.
  a = call("delete_profile", Object{{"id", "../escape"}});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, store::kNotPlainName);
}

TEST_F(ProfileCommands, DeleteProfileRemovesFileAndEntry) {
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(sample_profile("a"))}}).ok);
  // The second profile shows that a delete removes only the one it names.
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(sample_profile("b"))}}).ok);
  auto a = call("delete_profile", Object{{"id", "a"}});
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, "null");
  EXPECT_EQ(ids(), std::set<std::string>{"b"});
  EXPECT_EQ(entries(data_.profiles()), std::vector<std::string>{"b.json"});
}

TEST_F(ProfileCommands, DeletingAnUnknownIdChangesNothing) {
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(sample_profile("a"))}}).ok);
  auto a = call("delete_profile", Object{{"id", "unknown"}});
  // Deleting something that isn't there counts as success, with the same answer as a real delete.
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, "null");
  EXPECT_EQ(ids(), std::set<std::string>{"a"});
  EXPECT_EQ(entries(data_.profiles()), std::vector<std::string>{"a.json"});
}

TEST_F(ProfileCommands, AFailedDeleteKeepsTheProfile) {
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(sample_profile("a"))}}).ok);
  fs::remove(data_.profiles() / "a.json");
  // A folder can't be removed as a file, so the delete fails. The profile must then stay listed,
  // or memory would say it was gone while its path still existed.
  fs::create_directories(data_.profiles() / "a.json" / "x");
  auto a = call("delete_profile", Object{{"id", "a"}});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "Is a directory (os error 21)");
  EXPECT_EQ(ids(), std::set<std::string>{"a"});
}

TEST_F(ProfileCommands, DeleteWithoutAnIdRemovesNothing) {
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(sample_profile("a"))}}).ok);
  // Keys are matched by exact case, so ID doesn't count as id and the command stops before it
  // touches anything.
  auto a = call("delete_profile", Object{{"ID", "a"}});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "command delete_profile missing required key id");
  EXPECT_EQ(ids(), std::set<std::string>{"a"});
  EXPECT_EQ(entries(data_.profiles()), std::vector<std::string>{"a.json"});
}

// Only set_hotkey and start-up bind hotkeys: a save with a new text and a delete leave
// the bookkeeping and the hotkey thread as they were.
TEST_F(ProfileCommands, SaveAndDeleteLeaveTheHotkeysAlone) {
  auto state = app_.state<engine::AppState>();
  auto [sender, receiver] = engine::make_hotkey_channel();
  // The state now owns the sending end, so any message a command sends to the hotkey thread would
  // turn up in the receiver held by the test.
  state->hotkey_sender.with([&sender = sender](auto& slot) { slot = std::move(sender); });
  auto p = sample_profile("a");
  p.hotkey = "Ctrl+K";
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(p)}}).ok);
  // Sets up the bookkeeping by hand as if hotkey 1 were bound to a and 2 were the next free
  // number. Neither may change below.
  state->hotkey_ids.with([](auto& map) { map["a"] = 1; });
  state->next_hotkey_id = 2;
  const std::unordered_map<std::string, std::uint32_t> bound{{"a", 1}};

  p.hotkey = "Alt+F2";
  ASSERT_TRUE(call("save_profile", Object{{"profile", value_of(p)}}).ok);
  // The new text is stored in the profile, yet the binding still has its old number.
  EXPECT_EQ(state->profiles.copy().at("a").hotkey, "Alt+F2");
  EXPECT_EQ(state->hotkey_ids.copy(), bound);

  ASSERT_TRUE(call("delete_profile", Object{{"id", "a"}}).ok);
  EXPECT_EQ(state->hotkey_ids.copy(), bound);
  EXPECT_EQ(state->next_hotkey_id.load(), 2U);
  EXPECT_EQ(receiver.try_take(), std::nullopt) << "nothing reached the hotkey thread";

  // A press of the old hotkey names the deleted profile, which no longer starts.
  auto started = call("start_macro", Object{{"id", "a"}});
  EXPECT_FALSE(started.ok);
  EXPECT_EQ(started.text, "Profile not found");
}

TEST_F(ProfileCommands, GetPresetsGivesTheNineWithNewIdsEachCall) {
  auto first = listed("get_presets");
  auto second = listed("get_presets");
  ASSERT_EQ(first.size(), 9U);
  ASSERT_EQ(second.size(), 9U);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(first[i].find("name")->as_string(), second[i].find("name")->as_string());
    // The presets keep their order and names from call to call, while the ids are made anew each
    // time.
    EXPECT_NE(first[i].find("id")->as_string(), second[i].find("id")->as_string());
  }
  EXPECT_EQ(first[0].find("name")->as_string(), "[Roblox] AFK Movement Loop");
  EXPECT_TRUE(ids().empty()) << "listing presets stores nothing";
  EXPECT_TRUE(entries(data_.root()).empty());
}

TEST_F(ProfileCommands, ImportPresetStoresACopyWithItsOwnId) {
  // The last of the nine presets, since the index counts from 0.
  auto a = call("import_preset", Object{{"presetIndex", Value::uint(8)}});
  ASSERT_TRUE(a.ok) << a.text;
  auto first = profile_of(a.text);
  EXPECT_EQ(first.name, "[Minecraft] Mob Grinder AFK");
  auto second = profile_of(call("import_preset", Object{{"presetIndex", Value::uint(8)}}).text);
  EXPECT_NE(first.id, second.id);
  // Importing the same preset twice gives two independent profiles, each with its own file.
  EXPECT_EQ(ids(), (std::set<std::string>{first.id, second.id}));
  EXPECT_EQ(test::read_bytes(data_.profiles() / (first.id + ".json")),
            model::profile_to_pretty_json(first));
  restart();
  EXPECT_EQ(ids(), (std::set<std::string>{first.id, second.id}));
}

TEST_F(ProfileCommands, ImportPresetRefusesAnIndexPastTheList) {
  // 9 is the first index past the end. The last value is the largest 64-bit number, where adding 1
  // would wrap round to 0 and cutting it down to a smaller type would change it.
  for (std::uint64_t index : {std::uint64_t{9}, std::uint64_t{10}, ~std::uint64_t{0}}) {
    auto a = call("import_preset", Object{{"presetIndex", Value::uint(index)}});
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, "Invalid preset index");
  }
  EXPECT_TRUE(ids().empty());
  EXPECT_TRUE(entries(data_.root()).empty());
}

TEST_F(ProfileCommands, AFailedImportInsertsNothing) {
  block_the_folder();
  // Index 0 is valid, so the failure can only come from storing the copy.
  auto a = call("import_preset", Object{{"presetIndex", Value::uint(0)}});
  EXPECT_FALSE(a.ok);
  // The path leads through an ordinary file named Dravel, which Linux reports as error 20.
  EXPECT_EQ(a.text, "Not a directory (os error 20)");
  // The copy is not kept in memory either, whereas new_profile keeps its profile when the write
  // fails.
  EXPECT_TRUE(ids().empty());
}

}  // namespace
}  // namespace quillon
