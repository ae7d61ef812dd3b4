#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_io.h"
#include "store/os_error.h"
#include "store/temporary_files.h"

namespace quillon::store {

namespace {

Result<void> write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(os_error_text(errno));
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Writes each piece as it comes and starts its way to the disk at once, so that the
// final flush waits only for the last pieces. After a failure the rest is passed over.
Result<void> fill(int fd, const std::function<void(const TakePiece&)>& write) {
  Result<void> written;
  off_t at = 0;
  write([&](std::string_view piece) {
    if (!written) return;
    written = write_all(fd, piece);
    if (!written) return;
    // Only a hint: the flush below reports what fails.
    (void)::sync_file_range(fd, at, static_cast<off_t>(piece.size()), SYNC_FILE_RANGE_WRITE);
    at += static_cast<off_t>(piece.size());
  });
  if (!written) return written;
  if (::fsync(fd) != 0) return fail(os_error_text(errno));
  return {};
}

// Makes the rename itself durable; the new content is already in place, so a failure
// here is no failure of the save.
void sync_folder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Result<void> replace_file(const std::filesystem::path& path, std::string_view text) {
  return replace_file_in_pieces(path, [text](const TakePiece& take) { take(text); });
}

Result<void> replace_file_in_pieces(const std::filesystem::path& path,
                                    const std::function<void(const TakePiece&)>& write,
                                    ReplacedFile* replaced) {
  const std::filesystem::path temp = path.parent_path() / new_temporary_name();
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail(os_error_text(errno));

  Result<void> filled = fill(fd, write);
  // close() reports late write errors of some file systems (NFS), so it counts too.
  if (::close(fd) != 0 && filled) filled = fail(os_error_text(errno));
  if (filled && replaced != nullptr) {
    // A path-only handle: it keeps the old file without reading it, and can't block on
    // a pipe.
    const int old = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (old >= 0) *replaced = ReplacedFile(old);
  }
  if (filled && ::rename(temp.c_str(), path.c_str()) != 0) filled = fail(os_error_text(errno));
  if (!filled) {
    ::unlink(temp.c_str());
    if (replaced != nullptr) replaced->release();
    return filled;
  }
  sync_folder(path.parent_path());
  return {};
}

}  // namespace quillon::store
