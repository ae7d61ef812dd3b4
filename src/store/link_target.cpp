#include "store/link_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>

#include "store/os_error.h"

namespace quillon::store {

namespace {

// The kernel's own limit on the links it follows in one path.
constexpr int kMaxLinks = 40;

}  // namespace

Result<std::filesystem::path> link_target(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int followed = 0;; ++followed) {
    struct stat info {};
    // Whatever keeps this from telling (no such file, a folder that can't be read) is
    // left to the save's own calls to report.
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    if (followed == kMaxLinks) return fail(os_error_text(ELOOP));
    char to[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), to, sizeof to);
    if (n < 0) return fail(os_error_text(errno));
    if (static_cast<std::size_t>(n) == sizeof to) return fail(os_error_text(ENAMETOOLONG));
    // A relative link is read from the folder that holds it.
    at = at.parent_path() / std::string_view(to, static_cast<std::size_t>(n));
  }
}

}  // namespace quillon::store
