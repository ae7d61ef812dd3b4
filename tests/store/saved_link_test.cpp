#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/json_write.h"
#include "store/profile_store.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::read_bytes;
using test::sample_profile;
using test::write_bytes;

// A profile file that is a symbolic link is saved at the file the link leads to, and
// stays a link, as editors keep it.
TEST(SavedLink, TheLinkStaysAndTheFileItLeadsToIsReplaced) {
  struct Case {
    const char* name;
    // Each link as (where, what it says), the profile file's own link first.
    std::vector<std::pair<std::string, std::string>> links;
    std::string target;  // under the data folder
    bool target_exists;
  };
  const Case cases[] = {
      {"relative, into another folder", {{"p1.json", "../../kept/p1.json"}}, "kept/p1.json", true},
      {"absolute", {{"p1.json", "@/kept/real.json"}}, "kept/real.json", true},
      {"a chain of two",
       {{"p1.json", "second.lnk"}, {"second.lnk", "../../kept/real.json"}},
       "kept/real.json",
       true},
      {"to a file not there yet", {{"p1.json", "../../kept/new.json"}}, "kept/new.json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDataFolder data;
    fs::create_directories(data.profiles());
    fs::create_directories(data.root() / "kept");
    const fs::path target = data.root() / c.target;
    if (c.target_exists) {
      write_bytes(target, "old");
      ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    }
    std::vector<std::pair<fs::path, std::string>> made;
    for (const auto& [where, says] : c.links) {
      std::string to = says.starts_with("@") ? data.root().string() + says.substr(1) : says;
      fs::create_symlink(to, data.profiles() / where);
      made.emplace_back(data.profiles() / where, to);
    }

    auto p = sample_profile("p1");
    ASSERT_TRUE(store::save_profile_file(p).ok());

    for (const auto& [link, to] : made) {
      ASSERT_TRUE(fs::is_symlink(link)) << link;
      EXPECT_EQ(fs::read_symlink(link), to);
    }
    EXPECT_EQ(read_bytes(target), model::profile_to_pretty_json(p));
    if (c.target_exists) {
      struct stat info {};
      ASSERT_EQ(::stat(target.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0600U);
    }
    // No temporary file stays behind in either folder.
    EXPECT_EQ(entries(data.root() / "kept"), std::vector<std::string>{target.filename()});
    EXPECT_EQ(entries(data.profiles()).size(), c.links.size());
    EXPECT_EQ(store::load_profiles().at("p1"), p);
  }
}

TEST(SavedLink, ALoopOfLinksFailsWithTheSystemTextAndChangesNothing) {
  test::TempDataFolder data;
  fs::create_directories(data.profiles());
  fs::create_symlink("b", data.profiles() / "p1.json");
  fs::create_symlink("p1.json", data.profiles() / "b");

  auto saved = store::save_profile_file(sample_profile("p1"));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Too many levels of symbolic links (os error 40)");
  EXPECT_EQ(fs::read_symlink(data.profiles() / "p1.json"), "b");
  EXPECT_EQ(fs::read_symlink(data.profiles() / "b"), "p1.json");
  EXPECT_EQ(entries(data.profiles()), (std::vector<std::string>{"b", "p1.json"}));
}

TEST(SavedLink, ALinkToAFolderFailsLikeAFolderAtThePath) {
  test::TempDataFolder data;
  fs::create_directories(data.root() / "kept" / "inner");
  fs::create_directories(data.profiles());
  fs::create_symlink(data.root() / "kept", data.profiles() / "p1.json");

  auto saved = store::save_profile_file(sample_profile("p1"));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Is a directory (os error 21)");
  EXPECT_TRUE(fs::is_symlink(data.profiles() / "p1.json"));
  EXPECT_EQ(entries(data.root() / "kept"), std::vector<std::string>{"inner"});
}

}  // namespace
}  // namespace quillon
