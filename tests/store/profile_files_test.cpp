#include <gtest/gtest.h>

#include "model/json_write.h"
#include "store/plain_name.h"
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

TEST(ProfilesDir, LiesUnderTheLocalApplicationDataFolder) {
  test::TempDataFolder data;
  EXPECT_EQ(store::profiles_dir(), data.root() / "Dravel" / "profiles");
}

TEST(ProfilesDir, FallsBackToTheCurrentFolder) {
  test::TempDataFolder data;
  data.backend().app_data = std::nullopt;
  EXPECT_EQ(store::profiles_dir(), fs::path(".") / "Dravel" / "profiles");
}

TEST(ProfileFiles, NoFolderLoadsNothingAndCreatesNothing) {
  test::TempDataFolder data;
  EXPECT_TRUE(store::load_profiles().empty());
  EXPECT_TRUE(entries(data.root()).empty());
}

TEST(ProfileFiles, FirstSaveCreatesTheFoldersAndWritesThePrettyForm) {
  test::TempDataFolder data;
  auto p = sample_profile("p1");
  ASSERT_TRUE(store::save_profile_file(p).ok());
  EXPECT_EQ(entries(data.root()), std::vector<std::string>{"Dravel"});
  EXPECT_EQ(entries(data.root() / "Dravel"), std::vector<std::string>{"profiles"});
  EXPECT_EQ(entries(data.profiles()), std::vector<std::string>{"p1.json"});
  std::string bytes = read_bytes(data.profiles() / "p1.json");
  EXPECT_EQ(bytes, model::profile_to_pretty_json(p));
  EXPECT_EQ(bytes.back(), '}');
}

TEST(ProfileFiles, SavingAgainReplacesTheContent) {
  test::TempDataFolder data;
  auto p = sample_profile("p1", "first", 30);
  ASSERT_TRUE(store::save_profile_file(p).ok());
  p.name = "second";
  p.steps.resize(1);
  ASSERT_TRUE(store::save_profile_file(p).ok());
  EXPECT_EQ(read_bytes(data.profiles() / "p1.json"), model::profile_to_pretty_json(p));
  EXPECT_EQ(entries(data.profiles()), std::vector<std::string>{"p1.json"});
}

TEST(ProfileFiles, DeleteRemovesOnlyThatFile) {
  test::TempDataFolder data;
  ASSERT_TRUE(store::save_profile_file(sample_profile("a")).ok());
  ASSERT_TRUE(store::save_profile_file(sample_profile("b")).ok());
  ASSERT_TRUE(store::delete_profile_file("a").ok());
  EXPECT_EQ(entries(data.profiles()), std::vector<std::string>{"b.json"});
}

TEST(ProfileFiles, DeletingWhatIsGoneSucceeds) {
  test::TempDataFolder data;
  EXPECT_TRUE(store::delete_profile_file("never-saved").ok());
  EXPECT_TRUE(entries(data.root()).empty()) << "the folder is not created";
  ASSERT_TRUE(store::save_profile_file(sample_profile("a")).ok());
  EXPECT_TRUE(store::delete_profile_file("never-saved").ok());
}

TEST(ProfileFiles, DeletingAFolderNamedLikeTheFileFailsWithTheSystemText) {
  test::TempDataFolder data;
  fs::create_directories(data.profiles() / "x.json" / "inner");
  auto deleted = store::delete_profile_file("x");
  ASSERT_FALSE(deleted.ok());
  EXPECT_EQ(deleted.error(), "Is a directory (os error 21)");
  EXPECT_TRUE(fs::is_directory(data.profiles() / "x.json" / "inner"));
}

TEST(ProfileFiles, SavingOverAFolderFailsAndLeavesNoTemporaryFile) {
  test::TempDataFolder data;
  fs::create_directories(data.profiles() / "x.json" / "inner");
  auto saved = store::save_profile_file(sample_profile("x"));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Is a directory (os error 21)");
  EXPECT_EQ(entries(data.profiles()), std::vector<std::string>{"x.json"});
}

TEST(ProfileFiles, AFolderThatCantBeCreatedGivesTheSystemText) {
  test::TempDataFolder data;
  write_bytes(data.root() / "Dravel", "not a folder");
  auto saved = store::save_profile_file(sample_profile("p1"));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Not a directory (os error 20)");
  EXPECT_EQ(read_bytes(data.root() / "Dravel"), "not a folder");
}

class NotPlainNames : public ::testing::TestWithParam<std::string> {};

TEST_P(NotPlainNames, AreRefusedAndTouchNothing) {
  test::TempDataFolder data;
  const std::string& id = GetParam();
  // Files that a careless path of the id could reach.
  write_bytes(data.profiles() / "a", "a");
  write_bytes(data.profiles() / "sub" / "b.json", "sub");
  write_bytes(data.root() / "Dravel" / "b.json", "b");
  write_bytes(data.profiles() / "b.json", "b");
  const auto before = entries(data.profiles());

  auto saved = store::save_profile_file(sample_profile(id));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), store::kNotPlainName);
  auto deleted = store::delete_profile_file(id);
  ASSERT_FALSE(deleted.ok());
  EXPECT_EQ(deleted.error(), store::kNotPlainName);

  EXPECT_EQ(entries(data.profiles()), before);
  EXPECT_EQ(read_bytes(data.profiles() / "a"), "a");
  EXPECT_EQ(read_bytes(data.profiles() / "sub" / "b.json"), "sub");
  EXPECT_EQ(read_bytes(data.root() / "Dravel" / "b.json"), "b");
  EXPECT_EQ(read_bytes(data.profiles() / "b.json"), "b");
}

INSTANTIATE_TEST_SUITE_P(Table, NotPlainNames,
                         ::testing::Values(std::string(""), std::string("sub/b"),
                                           std::string("../b"), std::string("a\\b"),
                                           std::string("c:b"), std::string("/"),
                                           std::string("a\0b", 3), std::string("\0", 1)));

TEST(PlainName, AcceptsWhatTheProgramMakesAndOddButHarmlessNames) {
  for (const char* id :
       {"3f2a1c4e-8b7d-4e6f-9a01-23456789abcd", ".", "..", "a b", "\xE2\x80\x94"}) {
    EXPECT_TRUE(store::is_plain_name(id)) << id;
  }
}

TEST(PlainName, DotNamesStayInsideTheFolder) {
  test::TempDataFolder data;
  ASSERT_TRUE(store::save_profile_file(sample_profile("..")).ok());
  EXPECT_EQ(entries(data.profiles()), std::vector<std::string>{"...json"});
}

}  // namespace
}  // namespace quillon
