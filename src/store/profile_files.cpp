#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/json_write.h"
#include "store/file_io.h"
#include "store/os_error.h"
#include "store/plain_name.h"
#include "store/profile_store.h"

namespace quillon::store {

namespace {
std::filesystem::path profile_path(const std::filesystem::path& folder, std::string_view id) {
  return folder / (std::string(id) + ".json");
}
}  // namespace

Result<void> save_profile_file(const model::MacroProfile& profile) {
  if (!is_plain_name(profile.id)) return fail(kNotPlainName);
  const std::filesystem::path folder = profiles_dir();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return fail(os_error_text(error));
  return replace_file(profile_path(folder, profile.id), model::profile_to_pretty_json(profile));
}

Result<void> delete_profile_file(std::string_view id) {
  if (!is_plain_name(id)) return fail(kNotPlainName);
  const std::filesystem::path path = profile_path(profiles_dir(), id);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  // unlink, unlike std::filesystem::remove, refuses a folder.
  if (::unlink(path.c_str()) != 0) return fail(os_error_text(errno));
  return {};
}

}  // namespace quillon::store
