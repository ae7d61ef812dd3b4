#include "shell/pattern.h"

namespace quillon::shell {

Result<Pattern> Pattern::parse(std::string_view text) {
  if (text.empty()) return fail("empty pattern");
  return Pattern(std::string(text));
}

bool Pattern::matches(std::string_view s) const {
  // Iterative match with one back-track point: linear enough for short subjects and
  // no recursion on hostile input.
  std::string_view p = text_;
  std::size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace quillon::shell
