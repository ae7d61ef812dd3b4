#include <fcntl.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "store/file_io.h"
#include "store/os_error.h"

namespace quillon::store {

namespace {

// Where the file grows past its size at the start, the text grows by at least this.
constexpr std::size_t kGrowth = std::size_t{1} << 16;

// One read(), again after a signal; the byte count or -1 with errno set.
ssize_t read_some(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, into, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// The whole file in one buffer of the size fstat gave, read until the end of file
// all the same: the file may have grown or shrunk since, and files under /proc and
// /sys tell a size that isn't their content's.
Result<std::string> read_all(int fd, std::size_t size) {
  std::string text(size, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) {
      // Most files end just here: a small read says so without growing the text.
      char probe[256];
      const ssize_t n = read_some(fd, probe, sizeof probe);
      if (n < 0) return fail(os_error_text(errno));
      if (n == 0) break;
      text.resize(filled + std::max(filled, kGrowth));
      std::memcpy(text.data() + filled, probe, static_cast<std::size_t>(n));
      filled += static_cast<std::size_t>(n);
      continue;
    }
    const ssize_t n = read_some(fd, text.data() + filled, text.size() - filled);
    if (n < 0) return fail(os_error_text(errno));
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  text.resize(filled);
  return text;
}

}  // namespace

Result<std::string> read_text_file(const std::filesystem::path& path) {
  // A pipe or a device under a profile's name must not hold up start-up: opening a
  // pipe waits for a writer unless O_NONBLOCK, and a device may never end.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(os_error_text(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int code = errno;
    ::close(fd);
    return fail(os_error_text(code));
  }
  // A folder goes on to fail its read with the system's own text.
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  auto text = read_all(fd, S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
  ::close(fd);
  if (!text) return text;
  // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
  if (!simdjson::validate_utf8(text->data(), text->size())) {
    return fail("stream did not contain valid UTF-8");
  }
  return text;
}

}  // namespace quillon::store
