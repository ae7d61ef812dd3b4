#include <gtest/gtest.h>

#include "store/fsync_log.h"
#include "store/profile_store.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::sample_profile;
using test::write_bytes;

// What is in the way of the profiles folder, and mkdir's own answer to it.
TEST(CreateFolders, SomethingInTheWayFailsWithMkdirsOwnText) {
  struct Case {
    const char* name;
    void (*arrange)(const fs::path& root);
    const char* error;  // null: the save goes through
  };
  const Case cases[] = {
      {"profiles is a file",
       [](const fs::path& root) { write_bytes(root / "Dravel" / "profiles", "x"); },
       "File exists (os error 17)"},
      {"Dravel is a file", [](const fs::path& root) { write_bytes(root / "Dravel", "x"); },
       "Not a directory (os error 20)"},
      {"profiles is a link to nothing",
       [](const fs::path& root) {
         fs::create_directories(root / "Dravel");
         fs::create_symlink(root / "gone", root / "Dravel" / "profiles");
       },
       "File exists (os error 17)"},
      {"profiles is a link to a folder",
       [](const fs::path& root) {
         fs::create_directories(root / "elsewhere");
         fs::create_directories(root / "Dravel");
         fs::create_symlink(root / "elsewhere", root / "Dravel" / "profiles");
       },
       nullptr},
      {"Dravel is a link to a folder",
       [](const fs::path& root) {
         fs::create_directories(root / "elsewhere");
         fs::create_symlink(root / "elsewhere", root / "Dravel");
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDataFolder data;
    c.arrange(data.root());
    const auto before = entries(data.root() / "Dravel");
    auto saved = store::save_profile_file(sample_profile("p1"));
    if (c.error == nullptr) {
      ASSERT_TRUE(saved.ok()) << saved.error();
      EXPECT_EQ(store::load_profiles().count("p1"), 1U);
      continue;
    }
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), c.error);
    EXPECT_EQ(entries(data.root() / "Dravel"), before);
  }
}

TEST(CreateFolders, EachNewFolderIsFlushedIntoItsParent) {
  struct Case {
    const char* name;
    std::vector<std::string> there;    // folders under the data folder before the save
    std::vector<std::string> flushed;  // the folders flushed, in order
  };
  const Case cases[] = {
      {"none", {}, {"", "Dravel", "Dravel/profiles"}},
      {"Dravel", {"Dravel"}, {"Dravel", "Dravel/profiles"}},
      {"both", {"Dravel/profiles"}, {"Dravel/profiles"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDataFolder data;
    for (const std::string& f : c.there) fs::create_directories(data.root() / f);
    const fs::path root = fs::canonical(data.root());
    std::vector<fs::path> expected;
    for (const std::string& f : c.flushed) expected.push_back(f.empty() ? root : root / f);

    test::FsyncLog log;
    ASSERT_TRUE(store::save_profile_file(sample_profile("p1")).ok());
    EXPECT_EQ(log.folders(), expected);
  }
}

}  // namespace
}  // namespace quillon
