/*
 * Checks the icon files of the bundle: the PNGs decode with the expected size and an alpha
 * channel, the ICO and ICNS containers have consistent tables and hold PNG data, and the built-in
 * window icon equals the 16-pixel PNG byte for byte. The containers are walked by hand with small
 * readers for both byte orders, and their offsets are compared with the file size on the way.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/window_icon.h"

namespace quillon::config {
namespace {

namespace fs = std::filesystem;

const fs::path kIcons = QUILLON_ICON_DIR;

// Little-endian numbers of a file's bytes.
std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The lower byte comes first: 0x34 0x12 reads as 0x1234. Bounds are left to the caller.
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return le16(b, at) | le16(b, at + 2) << 16;
}

std::vector<std::uint8_t> bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
         std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// A decoding error is recorded as a test failure; a pixbuf that is returned belongs to the caller,
// who must unref it.
GdkPixbuf* load(const fs::path& p) {
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(p.c_str(), &error);
  if (error) {
    ADD_FAILURE() << p << ": " << error->message;
    g_error_free(error);
  }
  return pixbuf;
}

TEST(BundleIcons, ThePngsHaveTheirSizes) {
  struct Case {
    const char* file;
    int size;
  };
  for (const auto& c : {Case{"32x32.png", 32}, Case{"128x128.png", 128},
                        Case{"128x128@2x.png", 256}, Case{"16x16.png", 16}}) {
    GdkPixbuf* pixbuf = load(kIcons / c.file);
    ASSERT_NE(pixbuf, nullptr) << c.file;
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), c.size) << c.file;
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), c.size) << c.file;
    EXPECT_TRUE(gdk_pixbuf_get_has_alpha(pixbuf)) << c.file;
    g_object_unref(pixbuf);
  }
}

TEST(BundleIcons, IcoAndIcnsHoldPngImages) {
  auto ico = bytes(kIcons / "icon.ico");
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(le16(ico, 0), 0U);
  EXPECT_EQ(le16(ico, 2), 1U);
  const std::size_t count = le16(ico, 4);
  ASSERT_GT(count, 0u);
  for (std::size_t i = 0; i < count; ++i) {
    // 16-byte directory entries follow the 6-byte header, so entry 1 starts at byte 22; the
    // image's size is at +8 and its file offset at +12.
    const std::size_t entry = 6 + 16 * i;
    ASSERT_LE(entry + 16, ico.size());
    const std::uint32_t size = le32(ico, entry + 8);
    const std::uint32_t offset = le32(ico, entry + 12);
    ASSERT_LE(std::size_t(offset) + size, ico.size()) << "image " << i;
    // A PNG starts with the byte 0x89 and then the letters PNG, so its second byte is P.
    EXPECT_EQ(ico[offset + 1], 'P') << "image " << i;
  }

  auto icns = bytes(kIcons / "icon.icns");
  ASSERT_GE(icns.size(), 8u);
  EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
  EXPECT_EQ(be32(icns, 4), icns.size());
  int images = 0;
  for (std::size_t at = 8; at < icns.size(); ++images) {
    ASSERT_LE(at + 8, icns.size());
    std::uint32_t length = be32(icns, at + 4);  // after the 4-byte type
    // The length includes the chunk's own 8-byte header; a length of 0 would keep the loop in
    // place forever.
    ASSERT_GE(length, 8u);
    ASSERT_LE(at + length, icns.size());
    // Image data begins at +8, which puts the P at +9.
    EXPECT_EQ(icns[at + 9], 'P');
    at += length;
  }
  EXPECT_GT(images, 0);
}

TEST(BundleIcons, TheWindowIconIsTheSixteenPixelSize) {
  GdkPixbuf* pixbuf = load(kIcons / "16x16.png");
  ASSERT_NE(pixbuf, nullptr);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
  auto icon = default_window_icon();
  ASSERT_EQ(icon.rgba.size(), 16u * 16u * 4u);
  for (std::size_t y = 0; y < 16; ++y) {
    for (std::size_t x = 0; x < std::size_t{16} * 4; ++x) {
      // GdkPixbuf may pad its rows, hence the stride; the built-in icon is packed at 64 bytes a
      // row.
      ASSERT_EQ(icon.rgba[y * 16 * 4 + x], pixels[y * stride + x]) << "row " << y << " byte " << x;
    }
  }
  g_object_unref(pixbuf);
}

}  // namespace
}  // namespace quillon::config
