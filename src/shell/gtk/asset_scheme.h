#pragma once
// The "quillon" URI scheme: serves the embedded page files to the web view.

#include <webkit2/webkit2.h>

#include "shell/assets.h"

namespace quillon::shell::gtk {

inline constexpr const char* kScheme = "quillon";
// Where the program's own page lives; calls are accepted only from here.
inline constexpr const char* kOrigin = "quillon://localhost";

// Registers the scheme on the web context as secure and CORS-enabled, so module
// scripts load from it. assets must outlive the context.
void register_asset_scheme(WebKitWebContext* context, const Assets* assets);

// Whether uri is a page of the program's own origin.
bool is_own_page(const char* uri);

}  // namespace quillon::shell::gtk
