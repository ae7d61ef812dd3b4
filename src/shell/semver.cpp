#include "shell/semver.h"

#include <charconv>

namespace quillon::shell {

namespace {

bool is_ident_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Dot-separated non-empty identifiers.
bool valid_idents(std::string_view s) {
  if (s.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = s.find('.', start);
    std::string_view part = s.substr(start, dot == std::string_view::npos ? s.npos : dot - start);
    if (part.empty()) return false;
    for (char c : part) {
      if (!is_ident_char(c)) return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

Result<std::uint64_t> number(std::string_view part, std::string_view text) {
  // Leading zeros are not allowed, so "01" is not a version.
  if (part.empty() || (part.size() > 1 && part[0] == '0')) {
    return fail("invalid version: " + std::string(text));
  }
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
  if (ec != std::errc() || end != part.data() + part.size()) {
    return fail("invalid version: " + std::string(text));
  }
  return v;
}

}  // namespace

Result<SemVer> parse_semver(std::string_view text) {
  SemVer v;
  std::string_view rest = text;
  if (auto plus = rest.find('+'); plus != rest.npos) {
    v.build = std::string(rest.substr(plus + 1));
    if (!valid_idents(v.build)) return fail("invalid version: " + std::string(text));
    rest = rest.substr(0, plus);
  }
  if (auto dash = rest.find('-'); dash != rest.npos) {
    v.pre = std::string(rest.substr(dash + 1));
    if (!valid_idents(v.pre)) return fail("invalid version: " + std::string(text));
    rest = rest.substr(0, dash);
  }
  std::uint64_t* fields[] = {&v.major, &v.minor, &v.patch};
  for (int i = 0; i < 3; ++i) {
    auto dot = rest.find('.');
    if ((i < 2) == (dot == rest.npos)) return fail("invalid version: " + std::string(text));
    auto n = number(rest.substr(0, dot), text);
    if (!n) return std::move(n).take_error();
    *fields[i] = *n;
    rest = dot == rest.npos ? std::string_view() : rest.substr(dot + 1);
  }
  return v;
}

}  // namespace quillon::shell
