#pragma once

#include <filesystem>

#include "base/result.h"

namespace quillon::store {

// The path that a save of `path` should replace: path itself, or, where it is a
// symbolic link, the file at the end of its chain of links (which need not exist
// yet), so that the link stays a link, as editors keep it. A chain that loops fails
// as the system would, "Too many levels of symbolic links (os error 40)".
Result<std::filesystem::path> link_target(const std::filesystem::path& path);

}  // namespace quillon::store
