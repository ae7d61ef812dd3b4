#include "platform/x11/process_names.h"

#include <filesystem>
#include <fstream>

namespace quillon::platform::x11 {

std::optional<std::string> read_process_base_name(std::uint32_t pid) {
  if (pid == 0) return std::nullopt;
  const std::filesystem::path proc = "/proc/" + std::to_string(pid);
  std::error_code error;
  const auto exe = std::filesystem::read_symlink(proc / "exe", error);
  if (!error) {
    std::string name = exe.filename().string();
    // The kernel marks an executable replaced on disk since it started.
    constexpr std::string_view kDeleted = " (deleted)";
    if (name.ends_with(kDeleted)) name.resize(name.size() - kDeleted.size());
    if (!name.empty()) return name;
  }
  // Another user's process: its executable link is closed to us, its name is not.
  std::ifstream comm(proc / "comm");
  std::string name;
  if (!std::getline(comm, name) || name.empty()) return std::nullopt;
  return name;
}

}  // namespace quillon::platform::x11
