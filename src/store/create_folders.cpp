#include "store/create_folders.h"

#include <sys/stat.h>

#include <cerrno>

#include "store/folder_sync.h"
#include "store/os_error.h"

namespace quillon::store {

namespace {

bool is_folder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One mkdir; true when the folder is there afterwards. A new folder is only durable
// once its parent's entries are.
bool make_one(const std::filesystem::path& folder, int& code) {
  if (::mkdir(folder.c_str(), 0777) == 0) {
    sync_folder(folder.parent_path());
    return true;
  }
  code = errno;
  return code != ENOENT && is_folder(folder);
}

}  // namespace

// The folder first, its parents only when mkdir says they are missing: the usual
// save, with the folders in place, costs one call.
Result<void> create_folders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  int code = 0;
  if (make_one(folder, code)) return {};
  if (code != ENOENT) return fail(os_error_text(code));
  const std::filesystem::path parent = folder.parent_path();
  if (parent == folder) return fail(os_error_text(ENOENT));
  if (auto made = create_folders(parent); !made) return made;
  if (make_one(folder, code)) return {};
  return fail(os_error_text(code));
}

}  // namespace quillon::store
