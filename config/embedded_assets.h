#pragma once
// The table the asset generator writes at build time from the built page.

#include <span>
#include <string_view>

#include "shell/assets.h"

namespace quillon::config {

std::span<const shell::AssetEntry> embedded_asset_entries();
// The CSP source form of the script's SHA-256 digest: 'sha256-<Base64>'.
std::string_view embedded_script_hash();

}  // namespace quillon::config
