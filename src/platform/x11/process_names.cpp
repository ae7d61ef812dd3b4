#include "platform/x11/process_names.h"

#include <limits.h>
#include <unistd.h>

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

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool same_host(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  if (equal_ignoring_case(a, b)) return true;
  const auto short_a = a.substr(0, a.find('.'));
  const auto short_b = b.substr(0, b.find('.'));
  // "box" and "box.example.org" are one machine; "box.a.org" and "box.b.org" are not.
  const bool one_is_short = short_a.size() == a.size() || short_b.size() == b.size();
  return one_is_short && equal_ignoring_case(short_a, short_b);
}

bool names_this_host(std::string_view machine) {
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host) != 0) return false;
  host[HOST_NAME_MAX] = '\0';
  return same_host(machine, host);
}

}  // namespace quillon::platform::x11
