#include "model/json_read.h"
#include "store/file_io.h"
#include "store/profile_store.h"
#include "store/temporary_files.h"

namespace quillon::store {

namespace {

// The part after the last "."; a name whose only "." leads it (".json") has none.
bool has_json_extension(const std::string& name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  return name.compare(dot + 1, std::string::npos, "json") == 0;
}

}  // namespace

ProfileMap load_profiles() {
  ProfileMap profiles;
  std::error_code error;
  std::filesystem::directory_iterator it(profiles_dir(), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::path& path = it->path();
    const std::string name = path.filename().string();
    if (is_temporary_name(name)) {
      remove_if_stale(path);
      continue;
    }
    if (!has_json_extension(name)) continue;
    auto text = read_text_file(path);
    if (!text) continue;
    auto profile = model::parse_profile_json(*text);
    if (!profile) continue;
    std::string id = profile->id;
    profiles.insert_or_assign(std::move(id), std::move(profile).value());
  }
  return profiles;
}

}  // namespace quillon::store
