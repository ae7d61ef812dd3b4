/*
 * Tests how a request path is turned into a file from a table of Brotli-compressed assets. The
 * fixture compresses short texts, each different, so that the decompressed body tells which file
 * was served. Further tests cover damaged data, an empty table, a large round trip and the content
 * types.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/assets.h"

namespace quillon::shell {
namespace {

std::vector<std::uint8_t> compress(std::string_view plain) {
  // The size variable goes in as the room available and comes back as the number of bytes written,
  // to which the buffer is then cut.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(plain.size()) + 16);
  std::size_t size = out.size();
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, plain.size(),
                        reinterpret_cast<const std::uint8_t*>(plain.data()), &size, out.data());
  out.resize(size);
  return out;
}

std::string text(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

class AssetServing : public ::testing::Test {
 protected:
  // The entries are made from the compressed files and the assets from the entries. Members are
  // initialised in the order they are declared, whatever the order here, so files_, entries_ and
  // assets_ must stay declared in that order.
  AssetServing()
      : files_{compress("start"), compress("script"), compress("docs"), compress("about"),
               compress("svg")},
        entries_{{{"/index.html", files_[0]},
                  {"/assets/app.js", files_[1]},
                  {"/docs/index.html", files_[2]},
                  {"/about.html", files_[3]},
                  {"/logo.svg", files_[4]}}},
        assets_(entries_, "'sha256-x'") {}

  std::vector<std::vector<std::uint8_t>> files_;
  std::vector<AssetEntry> entries_;
  Assets assets_;
};

struct ServeCase {
  const char* path;
  const char* key;
  const char* body;
  const char* type;
};

// An exact key wins; otherwise the path is tried as a page, with .html or as a folder with its
// index.html, and at last the start document answers. So "/docs" has no key of its own and gives
// "/docs/index.html". Keys are case-sensitive, which sends "/ASSETS/app.js" to the start document.
// The returned key names the file found, not the path asked for.
TEST_F(AssetServing, FindsTheFileByTheFallbackRules) {
  const ServeCase cases[] = {
      {"/index.html", "/index.html", "start", "text/html"},
      {"/assets/app.js", "/assets/app.js", "script", "text/javascript"},
      {"/logo.svg", "/logo.svg", "svg", "image/svg+xml"},
      {"/docs", "/docs/index.html", "docs", "text/html"},
      {"/docs/", "/docs/index.html", "docs", "text/html"},
      {"/about", "/about.html", "about", "text/html"},
      {"/", "/index.html", "start", "text/html"},
      {"", "/index.html", "start", "text/html"},
      // Not a key and no .html form of it: the start document, not an error.
      {"/missing-icon.png", "/index.html", "start", "text/html"},
      {"/assets/app.js.map", "/index.html", "start", "text/html"},
      {"/ASSETS/app.js", "/index.html", "start", "text/html"},
  };
  for (const auto& c : cases) {
    auto served = assets_.serve(c.path);
    ASSERT_TRUE(served) << c.path;
    EXPECT_EQ(served->key, c.key) << c.path;
    EXPECT_EQ(text(served->bytes), c.body) << c.path;
    EXPECT_EQ(served->content_type, c.type) << c.path;
  }
}

// The fallback belongs to serve alone. A lookup with get adds neither .html nor a leading slash.
TEST_F(AssetServing, TheTableItselfAnswersOnlyExactKeys) {
  EXPECT_TRUE(assets_.get("/about.html"));
  EXPECT_FALSE(assets_.get("/about"));
  EXPECT_FALSE(assets_.get("about.html"));
  EXPECT_EQ(assets_.keys().size(), 5u);
  EXPECT_EQ(assets_.script_hash(), "'sha256-x'");
}

// The key exists here, but its bytes are no Brotli stream, so serve returns nothing and doesn't
// fall back to another answer.
TEST(AssetServingErrors, ADamagedFileIsAnErrorNotAnEmptyPage) {
  static const std::uint8_t junk[] = {0xff, 0xff, 0xff, 0xff, 0x00, 0x12};
  std::vector<AssetEntry> entries{{"/index.html", junk}};
  Assets assets(entries, "");
  EXPECT_FALSE(assets.serve("/index.html"));
  // Half of a valid stream decodes correctly up to the cut. It must still be refused, or a partial
  // file would pass for a whole one.
  auto truncated = compress(std::string(5000, 'a') + "tail");
  truncated.resize(truncated.size() / 2);
  EXPECT_FALSE(brotli_decompress(truncated));
}

// The last fallback needs "/index.html" in the table, and a default-constructed one has no
// entries.
TEST(AssetServingErrors, WithoutAStartDocumentNothingIsServed) {
  Assets assets;
  EXPECT_FALSE(assets.serve("/anything"));
}

TEST(Brotli, LargeFilesRoundTrip) {
  std::string plain;
  // The product stays below 1.6 billion, within an int. The letters repeat every 26 characters, so
  // the text shrinks to a small fraction and the compressed size says little about the room its
  // output needs.
  for (int i = 0; i < 200000; ++i) plain += static_cast<char>('a' + (i * 7919) % 26);
  auto back = brotli_decompress(compress(plain));
  ASSERT_TRUE(back);
  EXPECT_EQ(text(*back), plain);
}

TEST(ContentType, FromTheExtension) {
  struct Case {
    const char* key;
    const char* type;
  };
  // The last row has no dot: "/js" ends in the letters of a known extension but isn't one, and
  // gets the general type.
  const Case cases[] = {{"/a.html", "text/html"},
                        {"/a.js", "text/javascript"},
                        {"/a.css", "text/css"},
                        {"/a.svg", "image/svg+xml"},
                        {"/a.png", "image/png"},
                        {"/assets/font-B9CIFXIH.woff2", "font/woff2"},
                        {"/a", "application/octet-stream"},
                        {"/js", "application/octet-stream"}};
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.key), c.type) << c.key;
}

}  // namespace
}  // namespace quillon::shell
