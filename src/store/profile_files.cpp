#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/json_write.h"
#include "store/create_folders.h"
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
  if (auto made = create_folders(folder); !made) return made;
  // A piece's way to the disk starts while the next is written.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  return replace_file_in_pieces(profile_path(folder, profile.id), [&](const TakePiece& take) {
    model::write_pretty_json(profile, kPiece, take);
  });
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
