#pragma once

#include <filesystem>

#include "base/result.h"

namespace quillon::store {

// Makes the folder and every missing folder above it, as `mkdir -p` does: a folder
// that is there already is no error, and anything else in the way fails with
// mkdir's own "<message> (os error N)". Each folder made is flushed into its parent.
Result<void> create_folders(const std::filesystem::path& folder);

}  // namespace quillon::store
