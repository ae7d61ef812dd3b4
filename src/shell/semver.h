#pragma once
// Semantic versions "MAJOR.MINOR.PATCH[-pre][+build]".

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quillon::shell {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre;
  std::string build;
  bool operator==(const SemVer&) const = default;
};

Result<SemVer> parse_semver(std::string_view text);

}  // namespace quillon::shell
