#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/json_write.h"
#include "store/profile_store.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

using test::entries;
using test::read_bytes;
using test::sample_profile;

// A small tmpfs over the test's data folder, for the failures that root can't be
// refused by file modes: a full disk and a read-only file system.
class Tmpfs {
 public:
  Tmpfs(const std::filesystem::path& at, const char* options) : at_(at) {
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
  }
  ~Tmpfs() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;
  bool mounted() const { return mounted_; }
  bool make_read_only() {
    return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

void expect_only_old_file(const test::TempDataFolder& data, const model::MacroProfile& old) {
  EXPECT_EQ(entries(data.profiles()), std::vector<std::string>{old.id + ".json"});
  EXPECT_EQ(read_bytes(data.profiles() / (old.id + ".json")), model::profile_to_pretty_json(old));
  auto loaded = store::load_profiles();
  ASSERT_EQ(loaded.count(old.id), 1U);
  EXPECT_EQ(loaded.at(old.id), old);
}

TEST(FailedSave, AFolderThatRefusesWritesKeepsThePreviousFile) {
  test::TempDataFolder data;
  auto old = sample_profile("p1", "old", 5);
  auto changed = sample_profile("p1", "new", 50);

  if (::geteuid() != 0) {
    ASSERT_TRUE(store::save_profile_file(old).ok());
    ::chmod(data.profiles().c_str(), 0555);
    auto saved = store::save_profile_file(changed);
    ::chmod(data.profiles().c_str(), 0755);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), "Permission denied (os error 13)");
    expect_only_old_file(data, old);
    return;
  }
  // Root writes through file modes, so the refusal comes from a read-only mount.
  Tmpfs fs(data.root(), "size=1m");
  if (!fs.mounted()) GTEST_SKIP() << "can't mount a tmpfs here";
  ASSERT_TRUE(store::save_profile_file(old).ok());
  ASSERT_TRUE(fs.make_read_only());
  auto saved = store::save_profile_file(changed);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Read-only file system (os error 30)");
  expect_only_old_file(data, old);
}

TEST(FailedSave, AFullDiskKeepsThePreviousFileAndLeavesNoTemporaryFile) {
  test::TempDataFolder data;
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  Tmpfs fs(data.root(), "size=64k");
  if (!fs.mounted()) GTEST_SKIP() << "can't mount a tmpfs here";

  auto old = sample_profile("p1", "old", 5);
  ASSERT_TRUE(store::save_profile_file(old).ok());
  auto huge = sample_profile("p1", "huge", 3000);
  ASSERT_GT(model::profile_to_pretty_json(huge).size(), 64U * 1024U);
  auto saved = store::save_profile_file(huge);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "No space left on device (os error 28)");
  expect_only_old_file(data, old);

  // The failed attempt gave its space back: a save that fits still succeeds.
  auto fits = sample_profile("p1", "fits", 40);
  ASSERT_TRUE(store::save_profile_file(fits).ok());
  expect_only_old_file(data, fits);
}

}  // namespace
}  // namespace quillon
