#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "store/file_io.h"
#include "store/temp_data_folder.h"
#include "store/utf8_reference.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::write_bytes;

constexpr const char* kNotUtf8 = "stream did not contain valid UTF-8";

TEST(ReadTextFile, AnEmptyFileIsAnEmptyText) {
  test::TempDataFolder data;
  write_bytes(data.root() / "empty.json", "");
  auto text = store::read_text_file(data.root() / "empty.json");
  ASSERT_TRUE(text.ok()) << text.error();
  EXPECT_EQ(*text, "");
}

// Each sequence placed so that it starts at, ends at or straddles the edges of the
// blocks a vector check works in, and followed by nothing, one byte or a block more.
TEST(ReadTextFile, EveryByteSequenceIsJudgedTheSameWhereverItFalls) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"two bytes", "\xC3\xA9", true},
      {"three bytes", "\xE2\x82\xAC", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"the last code point", "\xF4\x8F\xBF\xBF", true},
      {"just below the surrogates", "\xED\x9F\xBF", true},
      {"NUL", std::string("\0", 1), true},
      {"a lone continuation byte", "\x80", false},
      {"a lead byte cut short", "\xC3", false},
      {"three bytes cut short", "\xE2\x82", false},
      {"four bytes cut short", "\xF0\x9F\x98", false},
      {"overlong two", "\xC0\x80", false},
      {"overlong two, C1", "\xC1\xBF", false},
      {"overlong three", "\xE0\x9F\xBF", false},
      {"overlong four", "\xF0\x8F\xBF\xBF", false},
      {"a high surrogate", "\xED\xA0\x80", false},
      {"a low surrogate", "\xED\xBF\xBF", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5", "\xF5\x80\x80\x80", false},
      {"FF", "\xFF", false},
      {"a lead byte before ASCII",
       "\xE2"
       "a\xAC",
       false},
  };
  test::TempDataFolder data;
  const fs::path file = data.root() / "p.json";
  const std::size_t starts[] = {0, 1, 31, 32, 61, 62, 63, 64, 65, 127, 128, 4095, 65535};
  const std::size_t tails[] = {0, 1, 64};
  for (const Case& c : cases) {
    for (std::size_t at : starts) {
      for (std::size_t after : tails) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << at << ", " << after << " after");
        const std::string content = std::string(at, 'a') + c.bytes + std::string(after, 'z');
        write_bytes(file, content);
        auto text = store::read_text_file(file);
        ASSERT_EQ(text.ok(), c.valid);
        if (c.valid) {
          EXPECT_EQ(*text, content);
        } else {
          EXPECT_EQ(text.error(), kNotUtf8);
        }
      }
    }
  }
}

TEST(ReadTextFile, OneBadByteAtTheEndOfALargeTextIsFound) {
  test::TempDataFolder data;
  std::string text;
  while (text.size() < (std::size_t{3} << 20)) text += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ";
  const fs::path file = data.root() / "big.json";
  write_bytes(file, text);
  auto good = store::read_text_file(file);
  ASSERT_TRUE(good.ok()) << good.error();
  EXPECT_EQ(*good, text);

  text.back() = '\xBF';
  write_bytes(file, text);
  auto bad = store::read_text_file(file);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), kNotUtf8);
}

// Texts of random code points, most of them then damaged a byte or two at random
// places, judged as the plain byte-at-a-time check judges them.
TEST(ReadTextFile, RandomTextsAreJudgedAsTheByteAtATimeCheckJudgesThem) {
  test::TempDataFolder data;
  const fs::path file = data.root() / "p.json";
  std::mt19937 random(20261231);
  auto below = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  std::size_t bad = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    const std::uint32_t length = below(3000);
    while (text.size() < length) {
      std::uint32_t cp = 0;
      switch (below(4)) {
        case 0:
          cp = below(0x80);
          break;
        case 1:
          cp = 0x80 + below(0x800 - 0x80);
          break;
        case 2:
          cp = 0x800 + below(0x10000 - 0x800);
          break;
        default:
          cp = 0x10000 + below(0x110000 - 0x10000);
          break;
      }
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      std::uint8_t bytes[U8_MAX_LENGTH];
      std::size_t n = 0;
      U8_APPEND_UNSAFE(bytes, n, cp);
      text.append(reinterpret_cast<const char*>(bytes), n);
    }
    for (std::uint32_t damage = below(4); damage > 0 && !text.empty(); --damage) {
      const std::size_t at = below(static_cast<std::uint32_t>(text.size()));
      switch (below(3)) {
        case 0:
          text[at] = static_cast<char>(below(256));
          break;
        case 1:
          text.insert(at, 1, static_cast<char>(0x80 + below(0x80)));
          break;
        default:
          text.erase(at, 1);
          break;
      }
    }
    const bool valid = test::is_utf8_by_bytes(text);
    bad += valid ? 0 : 1;
    write_bytes(file, text);
    auto read = store::read_text_file(file);
    ASSERT_EQ(read.ok(), valid) << "round " << round << ", " << text.size() << " bytes";
    if (valid) {
      ASSERT_EQ(*read, text);
    }
  }
  // Both kinds came up often enough to tell the checks apart.
  EXPECT_GT(bad, 500U);
  EXPECT_LT(bad, 1200U);
}

std::string read_by_stream(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files whose size at the start isn't their content's: the read goes on to the end of
// file all the same, and stops there.
TEST(ReadTextFile, AFileLongerOrShorterThanItsSizeIsReadToItsEnd) {
  struct Case {
    const char* path;
    const char* what;
  };
  const Case cases[] = {
      {"/proc/self/cmdline", "size 0, content longer"},
      {"/proc/self/limits", "size 0, content longer than the first read"},
      {"/sys/kernel/mm/transparent_hugepage/enabled", "size 4096, content shorter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct stat info {};
    if (::stat(c.path, &info) != 0) continue;  // not on this kernel
    const std::string expected = read_by_stream(c.path);
    ASSERT_NE(static_cast<std::size_t>(info.st_size), expected.size());
    auto text = store::read_text_file(c.path);
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, expected);
  }
}

TEST(ReadTextFile, AFolderAMissingFileOrADeviceFailsWithItsText) {
  test::TempDataFolder data;
  fs::create_directories(data.root() / "folder.json");
  auto folder = store::read_text_file(data.root() / "folder.json");
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error(), "Is a directory (os error 21)");

  auto missing = store::read_text_file(data.root() / "missing.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "No such file or directory (os error 2)");

  auto device = store::read_text_file("/dev/zero");
  ASSERT_FALSE(device.ok());
  EXPECT_EQ(device.error(), "not a regular file");
}

}  // namespace
}  // namespace quillon
