#include <gtest/gtest.h>
#include <sys/stat.h>

#include "model/json_write.h"
#include "store/fsync_log.h"
#include "store/profile_store.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

using test::read_bytes;
using test::sample_profile;

mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

TEST(SavedFileMode, ASavedFileKeepsThePermissionsItHad) {
  struct Case {
    mode_t before;
    mode_t mask;
  };
  const Case cases[] = {
      {0600, 022},               // private: its typed texts may hold passwords
      {0640, 022}, {0400, 022},  // read-only for its owner, still replaced by the owner's save
      {0664, 022},               // wider than the umask allows a new file
      {0644, 077}, {0755, 022},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "mode " << c.before << " umask " << c.mask);
    test::TempDataFolder data;
    Umask mask(c.mask);
    auto p = sample_profile("p1");
    ASSERT_TRUE(store::save_profile_file(p).ok());
    const auto file = data.profiles() / "p1.json";
    ASSERT_EQ(::chmod(file.c_str(), c.before), 0);

    p.name = "changed";
    test::FsyncLog log;
    ASSERT_TRUE(store::save_profile_file(p).ok());
    EXPECT_EQ(mode_of(file), c.before);
    EXPECT_EQ(read_bytes(file), model::profile_to_pretty_json(p));
    // The new text was never open to more readers than the old file was.
    for (const test::Flushed& f : log.flushed()) {
      if (!f.folder) {
        EXPECT_EQ(f.mode & ~c.before, 0U) << f.path;
      }
    }
  }
}

TEST(SavedFileMode, ANewFileTakesTheDefaultLessTheUmask) {
  for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    SCOPED_TRACE(testing::Message() << std::oct << "umask " << mask);
    test::TempDataFolder data;
    Umask set(mask);
    ASSERT_TRUE(store::save_profile_file(sample_profile("p1")).ok());
    EXPECT_EQ(mode_of(data.profiles() / "p1.json"), 0666 & ~mask);
  }
}

}  // namespace
}  // namespace quillon
