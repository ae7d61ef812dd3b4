#pragma once
// The file operations of the store below the profile level.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quillon::store {

// Replaces the file's whole content with text so that at every moment the path holds
// either the old content or the new: the text goes to a temporary file in the same
// folder, is flushed to disk and renamed over the path. The new file keeps the old
// one's permission bits, and a symbolic link at the path stays one: the file it leads
// to is replaced. On failure the old file is untouched and the temporary file is gone.
Result<void> replace_file(const std::filesystem::path& path, std::string_view text);

// The same for a text written in pieces: write(take) calls take with each piece in
// turn, and each goes to the disk while the next is made.
using TakePiece = std::function<void(std::string_view)>;
Result<void> replace_file_in_pieces(const std::filesystem::path& path,
                                    const std::function<void(const TakePiece&)>& write);

// The whole file as UTF-8 text; fails, without waiting, for a folder, a pipe or device,
// an unreadable file or bytes that aren't UTF-8.
Result<std::string> read_text_file(const std::filesystem::path& path);

}  // namespace quillon::store
