#include "store/temporary_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <set>

#include "model/json_write.h"
#include "store/profile_store.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// Sets both times of path, a symbolic link itself rather than its target, to `age`
// before now; a negative age lies in the future.
void make_old(const fs::path& path, std::chrono::seconds age) {
  const auto when = std::chrono::system_clock::now() - age;
  const auto since_epoch = when.time_since_epoch();
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  timespec t{};
  t.tv_sec = secs.count();
  t.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - secs).count();
  const timespec times[2] = {t, t};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

enum class Kind { File, Folder, Link };

struct Entry {
  const char* note;
  std::string name;
  Kind kind;
  std::chrono::seconds age;
  bool removed;
};

constexpr std::string_view kUuid = "3f2a1c4e-8b7d-4e6f-9a01-23456789abcd";

std::string temp(std::string_view uuid) {
  return "." + std::string(uuid) + ".tmp";
}

TEST(StaleTemporaryFiles, OnlyOldPlainFilesOfExactlyOurNameGoAtLoad) {
  using std::chrono::seconds;
  const seconds old{600};
  const std::vector<Entry> table = {
      {"ours, old", temp(kUuid), Kind::File, old, true},
      {"ours, just past a minute", temp("00000000-0000-4000-8000-000000000000"), Kind::File,
       seconds{75}, true},
      {"ours, young", temp("00000000-0000-4000-b000-000000000000"), Kind::File, seconds{5}, false},
      {"ours, from the future", temp("00000000-0000-4000-9000-000000000000"), Kind::File,
       seconds{-3600}, false},
      {"upper-case uuid", temp("3F2A1C4E-8B7D-4E6F-9A01-23456789ABCD"), Kind::File, old, false},
      {"upper-case extension", "." + std::string(kUuid) + ".TMP", Kind::File, old, false},
      {"no leading dot", std::string(kUuid) + ".tmp", Kind::File, old, false},
      {"two leading dots", "." + temp(kUuid), Kind::File, old, false},
      {"something after", temp(kUuid) + "~", Kind::File, old, false},
      {"another extension after", temp(kUuid) + ".json", Kind::File, old, false},
      {"version 1", temp("3f2a1c4e-8b7d-1e6f-9a01-23456789abcd"), Kind::File, old, false},
      {"other variant", temp("3f2a1c4e-8b7d-4e6f-ca01-23456789abcd"), Kind::File, old, false},
      {"no hyphens", temp("3f2a1c4e8b7d4e6f9a0123456789abcd"), Kind::File, old, false},
      {"braces", temp("{" + std::string(kUuid) + "}"), Kind::File, old, false},
      {"hyphen moved", temp("3f2a1c4-e8b7d-4e6f-9a01-23456789abcd"), Kind::File, old, false},
      {"not hex", temp("3f2a1c4g-8b7d-4e6f-9a01-23456789abcd"), Kind::File, old, false},
      {"folder of our name", temp("11111111-1111-4111-8111-111111111111"), Kind::Folder, old,
       false},
      {"link of our name", temp("22222222-2222-4222-a222-222222222222"), Kind::Link, old, false},
  };
  test::TempDataFolder data;
  const fs::path folder = data.profiles();
  test::write_bytes(folder / "good.json",
                    model::profile_to_pretty_json(test::sample_profile("id-good")));
  // The link points at an old file outside the folder, which must stay, as must the
  // file inside the folder.
  const fs::path outside = data.root() / "outside.tmp";
  test::write_bytes(outside, "keep");
  make_old(outside, old);
  std::set<std::string> kept = {"good.json"};
  for (const auto& e : table) {
    const fs::path path = folder / e.name;
    switch (e.kind) {
      case Kind::File:
        test::write_bytes(path, "partial");
        break;
      case Kind::Folder:
        test::write_bytes(path / "inside", "keep");
        make_old(path / "inside", old);
        break;
      case Kind::Link:
        fs::create_symlink(outside, path);
        break;
    }
    make_old(path, e.age);
    if (!e.removed) kept.insert(e.name);
  }

  const auto profiles = store::load_profiles();

  const auto left = test::entries(folder);
  EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), kept);
  for (const auto& e : table) {
    EXPECT_EQ(fs::exists(fs::symlink_status(folder / e.name)), !e.removed) << e.note;
    if (e.kind == Kind::Folder) {
      EXPECT_TRUE(fs::exists(folder / e.name / "inside")) << e.note;
    }
  }
  EXPECT_EQ(test::read_bytes(outside), "keep");
  ASSERT_EQ(profiles.size(), 1U);
  EXPECT_TRUE(profiles.contains("id-good"));
}

// The writer and the sweep agree on the name, for every UUID the writer may draw.
TEST(StaleTemporaryFiles, EveryNameASaveWritesIsOneTheSweepKnows) {
  for (int i = 0; i < 200; ++i) {
    const std::string name = store::new_temporary_name();
    EXPECT_TRUE(store::is_temporary_name(name)) << name;
  }
}

}  // namespace
}  // namespace quillon
