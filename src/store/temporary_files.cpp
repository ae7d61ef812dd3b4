#include "store/temporary_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "model/uuid.h"

namespace quillon::store {

namespace {

constexpr std::string_view kPrefix = ".";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kUuidLength = 36;

bool is_lower_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx, y one of 8, 9, a, b, as libuuid writes it.
bool is_v4_uuid(std::string_view s) {
  if (s.size() != kUuidLength) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? s[i] != '-' : !is_lower_hex(s[i])) return false;
  }
  return s[14] == '4' && (s[19] == '8' || s[19] == '9' || s[19] == 'a' || s[19] == 'b');
}

}  // namespace

std::string new_temporary_name() {
  return std::string(kPrefix) + model::new_uuid() + std::string(kSuffix);
}

bool is_temporary_name(std::string_view name) {
  if (name.size() != kPrefix.size() + kUuidLength + kSuffix.size()) return false;
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  return is_v4_uuid(name.substr(kPrefix.size(), kUuidLength));
}

void remove_if_stale(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const auto written = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
  if (std::chrono::system_clock::now() - written <= std::chrono::minutes(1)) return;
  // unlink, unlike std::filesystem::remove, never takes a folder that replaced the file
  // meanwhile; a failure leaves the file for the next start.
  ::unlink(path.c_str());
}

}  // namespace quillon::store
