#pragma once

#include <filesystem>

namespace quillon::store {

// Flushes the folder's entries to disk, so that a file or folder just made or renamed
// in it is still there after a power loss. Best effort: what the caller wrote is in
// place already, so a failure here is no failure of the caller's step.
void sync_folder(const std::filesystem::path& folder);

}  // namespace quillon::store
