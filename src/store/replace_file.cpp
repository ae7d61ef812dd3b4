#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_io.h"
#include "store/folder_sync.h"
#include "store/link_target.h"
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

// The permission bits the new file takes over, so that a profile kept private stays
// so; none where nothing regular is there yet, and the default applies.
bool old_mode(const std::filesystem::path& path, mode_t& mode) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  mode = info.st_mode & 0777;
  return true;
}

}  // namespace

Result<void> replace_file(const std::filesystem::path& path, std::string_view text) {
  return replace_file_in_pieces(path, [text](const TakePiece& take) { take(text); });
}

Result<void> replace_file_in_pieces(const std::filesystem::path& path,
                                    const std::function<void(const TakePiece&)>& write) {
  auto target = link_target(path);
  if (!target) return std::move(target).take_error();
  const std::filesystem::path& file = *target;
  const std::filesystem::path folder = file.parent_path();
  const std::filesystem::path temp = folder / new_temporary_name();

  // Made with the old bits from the start, the new text is never open to more readers
  // than the old one; the umask may have taken some away, so they are set again.
  mode_t mode = 0666;
  const bool keep_mode = old_mode(file, mode);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return fail(os_error_text(errno));
  // Some file systems (FAT) take no modes; the file then has at most the old bits.
  if (keep_mode) (void)::fchmod(fd, mode);

  Result<void> filled = fill(fd, write);
  // close() reports late write errors of some file systems (NFS), so it counts too.
  if (::close(fd) != 0 && filled) filled = fail(os_error_text(errno));
  if (filled && ::rename(temp.c_str(), file.c_str()) != 0) filled = fail(os_error_text(errno));
  if (!filled) {
    ::unlink(temp.c_str());
    return filled;
  }
  sync_folder(folder);
  return {};
}

}  // namespace quillon::store
