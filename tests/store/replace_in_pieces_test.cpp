#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "store/file_io.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

using test::entries;
using test::read_bytes;

std::function<void(const store::TakePiece&)> pieces(std::vector<std::string> list) {
  return [list = std::move(list)](const store::TakePiece& take) {
    for (const std::string& s : list) take(s);
  };
}

TEST(ReplaceInPieces, ThePiecesInTurnAreTheNewContent) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::string content;
  };
  const std::string mib(std::size_t{1} << 20, 'm');
  const Case cases[] = {
      {"none", {}, ""},
      {"one", {"{}"}, "{}"},
      {"an empty one among others", {"a", "", "b"}, "ab"},
      {"larger than the disk takes at once", {mib, mib, "end"}, mib + mib + "end"},
  };
  for (const Case& c : cases) {
    test::TempDataFolder data;
    std::filesystem::create_directories(data.profiles());
    const auto path = data.profiles() / "p.json";
    test::write_bytes(path, "old");
    ASSERT_TRUE(store::replace_file_in_pieces(path, pieces(c.pieces)).ok()) << c.name;
    EXPECT_EQ(read_bytes(path), c.content) << c.name;
    EXPECT_EQ(entries(data.profiles()), std::vector<std::string>{"p.json"}) << c.name;
  }
}

TEST(ReplaceInPieces, ADiskThatFillsHalfwayKeepsTheOldFile) {
  test::TempDataFolder data;
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  std::filesystem::create_directories(data.root());
  if (::mount("tmpfs", data.root().c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "can't mount a tmpfs here";
  }
  std::filesystem::create_directories(data.profiles());
  const auto path = data.profiles() / "p.json";
  test::write_bytes(path, "old");

  int asked = 0;
  auto saved = store::replace_file_in_pieces(path, [&](const store::TakePiece& take) {
    // 400 KiB in 4 KiB pieces; the writer goes on after the failure.
    for (int i = 0; i < 100; ++i, ++asked) take(std::string(4096, 'x'));
  });
  const auto left = entries(data.profiles());
  const std::string old = read_bytes(path);
  ::umount2(data.root().c_str(), MNT_DETACH);

  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "No space left on device (os error 28)");
  EXPECT_EQ(asked, 100);
  EXPECT_EQ(left, std::vector<std::string>{"p.json"});
  EXPECT_EQ(old, "old");
}

}  // namespace
}  // namespace quillon
