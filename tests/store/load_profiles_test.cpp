#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <set>

#include "model/json_write.h"
#include "store/profile_store.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::sample_profile;
using test::write_bytes;

std::string text_of(const std::string& id) {
  return model::profile_to_pretty_json(sample_profile(id));
}

std::set<std::string> loaded_ids() {
  std::set<std::string> ids;
  for (const auto& [key, profile] : store::load_profiles()) {
    EXPECT_EQ(key, profile.id);
    ids.insert(key);
  }
  return ids;
}

// One file of the folder: its name, the id of the profile it holds, how its bytes are
// made from that profile's pretty text, and whether it loads.
struct Entry {
  const char* name;
  const char* id;
  std::string (*bytes)(std::string text);
  bool loads;
};

std::string as_is(std::string t) {
  return t;
}

TEST(LoadProfiles, TakesOnlyWholeProfilesInJsonFiles) {
  const std::vector<Entry> table = {
      {"good.json", "id-good", as_is, true},
      {"..json", "id-dotdot", as_is, true},
      {"spaces.json", "id-spaces", [](std::string t) { return t + " \t\r\n \n"; }, true},
      {"capitals.JSON", "id-capitals", as_is, false},
      {"backup.json.bak", "id-backup", as_is, false},
      {"noext", "id-noext", as_is, false},
      {".json", "id-dotjson", as_is, false},
      {"trailing-dot.json.", "id-trailing-dot", as_is, false},
      {"bom.json", "id-bom", [](std::string t) { return "\xEF\xBB\xBF" + t; }, false},
      {"trailing.json", "id-trailing", [](std::string t) { return t + "\nx"; }, false},
      {"two-objects.json", "id-two", [](std::string t) { return t + t; }, false},
      {"truncated.json", "id-truncated", [](std::string t) { return t.substr(0, t.size() / 2); },
       false},
      {"no-brace.json", "id-no-brace", [](std::string t) { return t.substr(0, t.size() - 1); },
       false},
      {"empty.json", "id-empty", [](std::string) { return std::string(); }, false},
      {"not-utf8.json", "id-not-utf8",
       [](std::string t) { return t.replace(t.find("Sample"), 1, "\xFF"); }, false},
      {"not-a-profile.json", "id-array", [](std::string) { return std::string("[1, 2, 3]"); },
       false},
  };
  test::TempDataFolder data;
  std::set<std::string> expected;
  for (const auto& e : table) {
    write_bytes(data.profiles() / e.name, e.bytes(text_of(e.id)));
    if (e.loads) expected.insert(e.id);
  }
  fs::create_directories(data.profiles() / "folder.json");
  EXPECT_EQ(loaded_ids(), expected);
}

TEST(LoadProfiles, ChangesNothingOnDisk) {
  test::TempDataFolder data;
  write_bytes(data.profiles() / "a.json", text_of("a"));
  write_bytes(data.profiles() / "broken.json", "{");
  const auto before = entries(data.profiles());
  (void)store::load_profiles();
  EXPECT_EQ(entries(data.profiles()), before);
  EXPECT_EQ(test::read_bytes(data.profiles() / "broken.json"), "{");
}

TEST(LoadProfiles, ReadsBackWhatWasSaved) {
  test::TempDataFolder data;
  auto p = sample_profile("round", "Round trip", 12);
  ASSERT_TRUE(store::save_profile_file(p).ok());
  auto map = store::load_profiles();
  ASSERT_EQ(map.size(), 1U);
  EXPECT_EQ(map.at("round"), p);
}

TEST(LoadProfiles, OfTwoFilesWithOneIdTheOneListedLaterWins) {
  test::TempDataFolder data;
  auto first = sample_profile("same", "from first");
  auto second = sample_profile("same", "from second");
  write_bytes(data.profiles() / "one.json", model::profile_to_pretty_json(first));
  write_bytes(data.profiles() / "two.json", model::profile_to_pretty_json(second));
  std::string last_listed;
  for (const auto& entry : fs::directory_iterator(data.profiles())) {
    last_listed = entry.path().filename().string();
  }
  auto map = store::load_profiles();
  ASSERT_EQ(map.size(), 1U);
  EXPECT_EQ(map.at("same").name, last_listed == "one.json" ? "from first" : "from second");
}

TEST(LoadProfiles, AStemThatDiffersFromTheIdLoadsUnderTheIdInside) {
  test::TempDataFolder data;
  auto p = sample_profile("inner-id", "renamed by hand");
  write_bytes(data.profiles() / "outer-name.json", model::profile_to_pretty_json(p));
  auto map = store::load_profiles();
  ASSERT_EQ(map.count("inner-id"), 1U);
  EXPECT_EQ(map.count("outer-name"), 0U);

  // A save writes the file named by the id and leaves the hand-named one.
  p.name = "saved";
  ASSERT_TRUE(store::save_profile_file(p).ok());
  EXPECT_EQ(entries(data.profiles()),
            (std::vector<std::string>{"inner-id.json", "outer-name.json"}));

  // Deleting removes only the file named by the id; the other loads again.
  ASSERT_TRUE(store::delete_profile_file("inner-id").ok());
  EXPECT_EQ(entries(data.profiles()), std::vector<std::string>{"outer-name.json"});
  map = store::load_profiles();
  ASSERT_EQ(map.count("inner-id"), 1U);
  EXPECT_EQ(map.at("inner-id").name, "renamed by hand");
}

TEST(LoadProfiles, AnUnreadableFolderLoadsNothing) {
  test::TempDataFolder data;
  write_bytes(data.root() / "Dravel" / "profiles", "a file, not a folder");
  EXPECT_TRUE(store::load_profiles().empty());
}

TEST(LoadProfiles, LeftoverTemporaryFilesAreNotProfiles) {
  test::TempDataFolder data;
  write_bytes(data.profiles() / ".3f2a1c4e-8b7d-4e6f-9a01-23456789abcd.tmp", text_of("tmp"));
  EXPECT_TRUE(store::load_profiles().empty());
}

TEST(LoadProfiles, APipeNamedLikeAProfileIsSkippedWithoutWaitingForAWriter) {
  test::TempDataFolder data;
  write_bytes(data.profiles() / "good.json", text_of("id-good"));
  const fs::path pipe = data.profiles() / "pipe.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  auto loading = std::async(std::launch::async, [] { return loaded_ids(); });
  if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Let the blocked reader go so that the test ends.
    int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    ADD_FAILURE() << "loading waited for a writer of the pipe";
  }
  EXPECT_EQ(loading.get(), std::set<std::string>{"id-good"});
}

}  // namespace
}  // namespace quillon
