/*
 * Checks the grant table that resolve_authority() builds: which command keys are granted, to which
 * window and context, which URLs the opener scope accepts, and what the catalogue lists. Each test
 * resolves an authority of its own, then asks it through check() and url_allowed() or reads its
 * members directly. Counts, list orders and refusal texts are compared exactly, so a grant added
 * or removed elsewhere has to be matched here.
 */
#include <gtest/gtest.h>

#include "config/permissions.h"

namespace quillon::config {
namespace {

using shell::Caller;
using shell::ExecutionContext;

shell::RuntimeAuthority authority() {
  return resolve_authority().value();
}

TEST(PermissionGrants, NinetyFourLocalCommandsForMainOnly) {
  auto a = authority();
  EXPECT_EQ(a.allowed_commands.size(), 94u);
  EXPECT_TRUE(a.denied_commands.empty());
  EXPECT_FALSE(a.app_commands_checked);
  for (const auto& [key, grants] : a.allowed_commands) {
    // ASSERT rather than EXPECT, because the lines below index grants[0] and would read past an
    // empty list.
    ASSERT_EQ(grants.size(), 1u) << key;
    EXPECT_EQ(grants[0].context, ExecutionContext::Local);
    ASSERT_EQ(grants[0].windows.size(), 1u);
    EXPECT_EQ(grants[0].windows[0].text(), "main");
    EXPECT_TRUE(grants[0].webviews.empty());
    EXPECT_TRUE(a.check(key, Caller{"main", ExecutionContext::Local})) << key;
    // "main2" and "Main" show that a window label is compared whole and with its case: neither a
    // longer label nor a different capital passes.
    EXPECT_FALSE(a.check(key, Caller{"main2", ExecutionContext::Local})) << key;
    EXPECT_FALSE(a.check(key, Caller{"Main", ExecutionContext::Local})) << key;
    EXPECT_FALSE(a.check(key, Caller{"main", ExecutionContext::Remote})) << key;
  }
}

TEST(PermissionGrants, CountsByFacility) {
  std::map<std::string, int> by;
  // The temporary authority lives for the whole loop, since the range reference binds to a member
  // of it. The facility is the text between the 7 characters of "plugin:" and the bar: in
  // "plugin:window|set_title" the bar is at 13, so 13 - 7 = 6 characters give "window".
  for (const auto& [key, grants] : authority().allowed_commands) {
    by[key.substr(7, key.find('|') - 7)]++;
  }
  // These counts add up to the 94 commands expected above, so a change to one facility breaks both
  // tests.
  EXPECT_EQ(by, (std::map<std::string, int>{{"app", 8},
                                            {"event", 4},
                                            {"image", 5},
                                            {"menu", 22},
                                            {"opener", 2},
                                            {"path", 8},
                                            {"resources", 1},
                                            {"tray", 12},
                                            {"webview", 4},
                                            {"window", 28}}));
}

TEST(PermissionGrants, WhatChangesTheWindowIsRefused) {
  auto a = authority();
  for (const char* key :
       {"plugin:window|set_title", "plugin:window|close", "plugin:window|set_size",
        "plugin:window|create", "plugin:webview|create_webview_window", "plugin:opener|open_path",
        "plugin:app|app_hide", "plugin:webview|set_webview_zoom"}) {
    auto r = a.check(key, Caller{"main", ExecutionContext::Local});
    ASSERT_FALSE(r) << key;
    // A key without a grant is refused with this text even for the main window. A granted key
    // called from a wrong window gets a different text, which names the allowed windows.
    EXPECT_EQ(r.error(), std::string(key) + " not allowed. Command not found");
  }
}

TEST(PermissionGrants, AnotherWindowLabelIsRefused) {
  auto r = authority().check("plugin:event|listen", Caller{"settings", ExecutionContext::Local});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(),
            "plugin:event|listen not allowed on window \"settings\", allowed windows: main");
}

TEST(PermissionGrants, OpenerScope) {
  auto a = authority();
  struct Case {
    const char* url;
    bool allowed;
  };
  // Schemes match with their case, and nothing may stand before them, hence the refusals of
  // "HTTPS:" and of the leading blank. The bytes C2 85 are the control character U+0085 in UTF-8,
  // while C2 A0 is a no-break space and passes.
  const Case cases[] = {
      {"https://example.com", true},
      {"https://any.host.example/path?q=1#f", true},
      {"http://localhost:8080/", true},
      {"mailto:someone@example.com", true},
      {"tel:+4912345", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"HTTPS://example.com", false},
      {" https://example.com", false},
      {"", false},
      // A control character or a blank anywhere: the opened address need not be the
      // one the pattern matched.
      {"http://x\nfile:///etc/passwd", false},
      {"https://example.com\r\nfile:///etc/passwd", false},
      {"https://example.com/a b", false},
      {"https://example.com\t", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/\xc2\x85", false},
      {"mailto:a@example.com\x01", false},
      // Characters next to those that are fine.
      {"https://example.com/%20%0A", true},
      {"https://example.com/\xc2\xa0\xc3\xa9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(a.url_allowed("opener", c.url), c.allowed) << c.url;
  EXPECT_FALSE(a.url_allowed("opener", std::string_view("https://a\0file:///etc/passwd", 28)));
  // Scopes are looked up by the plugin's name, so the opener's patterns do not help another
  // plugin.
  EXPECT_FALSE(a.url_allowed("shell", "https://example.com"));
  const auto& scope = a.global_scopes.at("opener");
  ASSERT_EQ(scope.allow.size(), 4u);
  EXPECT_EQ(scope.allow[0].url, "mailto:*");
  EXPECT_EQ(scope.allow[3].url, "https://*");
  EXPECT_TRUE(scope.deny.empty());
}

TEST(PermissionGrants, Catalogue) {
  auto a = authority();
  std::vector<std::string> keys;
  for (const auto& m : a.catalogue) keys.push_back(m.key);
  // The order matters beyond this comparison: below, index 0 is taken as "core", index 2 as
  // "core:event" and the last entry as "opener".
  EXPECT_EQ(keys, (std::vector<std::string>{"core", "core:app", "core:event", "core:image",
                                            "core:menu", "core:path", "core:resources", "core:tray",
                                            "core:webview", "core:window", "opener"}));
  // The default set of "core" refers to the default sets of the nine core modules, in an order of
  // its own that differs from the catalogue's. The sets below name single permissions instead.
  EXPECT_EQ(a.catalogue[0].default_set,
            (std::vector<std::string>{
                "core:path:default", "core:event:default", "core:window:default",
                "core:webview:default", "core:app:default", "core:image:default",
                "core:resources:default", "core:menu:default", "core:tray:default"}));
  const auto& event = a.catalogue[2];
  EXPECT_EQ(event.default_set, (std::vector<std::string>{"allow-emit", "allow-emit-to",
                                                         "allow-listen", "allow-unlisten"}));
  const auto& opener = a.catalogue.back();
  EXPECT_EQ(opener.default_set,
            (std::vector<std::string>{"allow-open-url", "allow-reveal-item-in-dir",
                                      "allow-default-urls"}));
}

}  // namespace
}  // namespace quillon::config
