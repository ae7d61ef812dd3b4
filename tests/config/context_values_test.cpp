/*
 * Pins down what the generated application context and the embedded page contain, so that a
 * changed setting or asset shows up as a failed test. The ContextValues tests build a fresh
 * context through one helper and compare its identity, security, build, window and icon values.
 * The EmbeddedPage tests go straight to the assets: their paths and content types, the links in
 * the start document, the fallback for unknown paths and the hash of the script.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "config/context.h"

namespace quillon::config {
namespace {

shell::Context context() {
  auto ctx = generate_context(embedded_assets());
  // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and can't be used
  // in a function that returns one.
  EXPECT_TRUE(ctx);
  return std::move(ctx).value();
}

std::string text(const std::vector<std::uint8_t>& b) {
  return {b.begin(), b.end()};
}

TEST(ContextValues, IdentityAndPackage) {
  auto ctx = context();
  EXPECT_EQ(ctx.config.product_name, "Quillon");
  EXPECT_EQ(ctx.config.version, "0.1.0");
  // Only the shape is fixed: three dot-separated parts in lower-case letters, the last one
  // quillon.
  EXPECT_TRUE(std::regex_match(ctx.config.identifier, std::regex(R"([a-z]+\.[a-z]+\.quillon)")))
      << ctx.config.identifier;
  EXPECT_FALSE(ctx.config.main_binary_name);
  EXPECT_EQ(ctx.package_info.name, "Quillon");
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(ctx.package_info.version, (shell::SemVer{0, 1, 0, "", ""}));
  EXPECT_EQ(ctx.package_info.authors, "Norvane");
  EXPECT_EQ(ctx.package_info.description, "Quillon - Advanced Macro & Auto-Clicker");
  EXPECT_EQ(ctx.package_info.crate_name, "dravel");
  EXPECT_TRUE(ctx.plugin_scripts.empty());
  EXPECT_FALSE(ctx.config.tray_icon);
}

TEST(ContextValues, SecurityAddsNothingToThePage) {
  // The security settings get an object of their own, which stays valid after the temporary
  // context is gone.
  auto s = context().config.security;
  EXPECT_FALSE(s.csp);
  EXPECT_FALSE(s.dev_csp);
  EXPECT_FALSE(s.freeze_prototype);
  EXPECT_FALSE(s.with_global_api);
}

TEST(ContextValues, BuildAndBundle) {
  auto ctx = context();
  // Either local host name and any port pass, with or without a closing slash.
  EXPECT_TRUE(std::regex_match(ctx.config.build.dev_url,
                               std::regex(R"(http://(localhost|127\.0\.0\.1):\d+/?)")));
  EXPECT_EQ(ctx.config.build.dist_dir, "../dist");
  EXPECT_EQ(
      ctx.config.bundle.icons,
      (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                "icons/icon.icns", "icons/icon.ico"}));
}

TEST(ContextValues, TheOneWindow) {
  auto ctx = context();
  ASSERT_EQ(ctx.config.windows.size(), 1u);
  const auto& w = ctx.config.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Quillon");
  EXPECT_EQ(w.width, 800.0);
  EXPECT_EQ(w.height, 600.0);
  EXPECT_FALSE(w.x);
  EXPECT_FALSE(w.y);
  EXPECT_FALSE(w.center);
  EXPECT_FALSE(w.min_width || w.min_height || w.max_width || w.max_height);
  // Each value is written so that true is the expected result; a leading ! in the name marks a
  // negated flag, and the name tells which one failed.
  const std::pair<const char*, bool> flags[] = {
      {"resizable", w.resizable},
      {"maximizable", w.maximizable},
      {"minimizable", w.minimizable},
      {"closable", w.closable},
      {"decorations", w.decorations},
      {"visible", w.visible},
      {"focus", w.focus},
      {"focusable", w.focusable},
      {"shadow", w.shadow},
      {"create", w.create},
      {"dragDropEnabled", w.drag_drop_enabled},
      {"!fullscreen", !w.fullscreen},
      {"!maximized", !w.maximized},
      {"!transparent", !w.transparent},
      {"!alwaysOnTop", !w.always_on_top},
      {"!alwaysOnBottom", !w.always_on_bottom},
      {"!skipTaskbar", !w.skip_taskbar},
      {"!visibleOnAllWorkspaces", !w.visible_on_all_workspaces},
      {"!contentProtected", !w.content_protected},
      {"!zoomHotkeysEnabled", !w.zoom_hotkeys_enabled},
      {"!devtools", !w.devtools},
  };
  for (const auto& [name, ok] : flags) EXPECT_TRUE(ok) << name;
  EXPECT_FALSE(w.theme);
}

TEST(ContextValues, WindowIconIs16By16Rgba) {
  auto icon = context().default_window_icon;
  EXPECT_EQ(icon.width, 16u);
  EXPECT_EQ(icon.height, 16u);
  ASSERT_EQ(icon.rgba.size(), 1024u);
  // The same span both times: the pixels are referred to in place.
  EXPECT_EQ(icon.rgba.data(), context().default_window_icon.rgba.data());
  // A picture, not an empty square: some pixels are opaque, corners see-through.
  int opaque = 0;
  // Each pixel takes four bytes with alpha last, so alpha sits at 3, 7, 11 and so on. Of the 256
  // pixels more than 64, a quarter, must be fully opaque.
  for (std::size_t i = 3; i < icon.rgba.size(); i += 4) opaque += icon.rgba[i] == 255;
  EXPECT_GT(opaque, 64);
  // Byte 3 is the alpha of the first pixel, the one corner that is tested.
  EXPECT_LT(icon.rgba[3], 128);
}

// Exactly five files, the built page's font inside its style sheet.
TEST(EmbeddedPage, ItsFilesWithTheirTypes) {
  auto assets = embedded_assets();
  auto keys = assets.keys();
  int js = 0, css = 0, svg = 0, html = 0;
  for (auto key : keys) {
    ASSERT_EQ(key.front(), '/');
    auto type = shell::content_type_for(key);
    auto served = assets.serve(key);
    ASSERT_TRUE(served) << key;
    EXPECT_EQ(served->key, key);
    EXPECT_EQ(served->content_type, type);
    // A comparison adds 0 or 1, so these four lines count the files by type.
    js += type == "text/javascript";
    css += type == "text/css";
    svg += type == "image/svg+xml";
    html += type == "text/html";
  }
  EXPECT_EQ(js, 1);
  EXPECT_EQ(css, 1);
  EXPECT_EQ(svg, 2);
  EXPECT_EQ(html, 1);
  // The counts above add up to 1 + 1 + 2 + 1 = 5, so with five keys no file can have another type.
  EXPECT_EQ(keys.size(), 5u);
  EXPECT_TRUE(assets.get("/index.html"));
}

TEST(EmbeddedPage, StartDocumentLinksItsFilesAndHasOneRoot) {
  auto assets = embedded_assets();
  auto index = text(assets.get("/index.html")->value());
  EXPECT_NE(index.find("<div id=\"root\"></div>"), std::string::npos);
  EXPECT_EQ(index.find("Content-Security-Policy"), std::string::npos);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(index, m, std::regex(R"re(type="module" crossorigin src="([^"]+)")re")));
  // The src is looked up just as the page writes it, so the link must lead to an embedded asset
  // without the fallback.
  EXPECT_TRUE(assets.get(m[1].str())) << m[1];
}

TEST(EmbeddedPage, UnknownPathsGetTheStartDocument) {
  auto assets = embedded_assets();
  auto start = text(assets.get("/index.html")->value());
  // Even a script path that matches no asset is answered with the HTML page and its content type,
  // not with an error.
  for (const char* path : {"/favicon.ico", "/profiles/123", "/assets/none.js"}) {
    auto served = assets.serve(path);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->key, "/index.html");
    EXPECT_EQ(served->content_type, "text/html");
    EXPECT_EQ(text(served->bytes), start);
  }
}

TEST(EmbeddedPage, ScriptHashIsTheDigestOfTheDecompressedScript) {
  auto assets = embedded_assets();
  auto index = text(assets.get("/index.html")->value());
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(index, m, std::regex(R"re(type="module" crossorigin src="([^"]+)")re")));
  // get hands back the script's content, and the digest is computed from it with GLib,
  // independently of the code under test.
  auto script = assets.get(m[1].str())->value();
  gchar* hex = nullptr;
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(sum, script.data(), static_cast<gssize>(script.size()));
  guint8 digest[32];
  // len goes in as the buffer's capacity and comes back as the digest's length, 32 bytes for
  // SHA-256.
  gsize len = sizeof digest;
  g_checksum_get_digest(sum, digest, &len);
  g_checksum_free(sum);
  gchar* b64 = g_base64_encode(digest, len);
  // The expected text is a Content-Security-Policy source: sha256- and the base64 digest, with the
  // single quotes as part of the value.
  EXPECT_EQ(assets.script_hash(), std::string("'sha256-") + b64 + "'");
  g_free(b64);
  g_free(hex);
}

}  // namespace
}  // namespace quillon::config
