#pragma once
// Wildcard patterns: "*" matches any run of characters, "?" any one; everything else
// matches itself. Used for window labels and the opener's addresses.

#include <string>
#include <string_view>

#include "base/result.h"

namespace quillon::shell {

class Pattern {
 public:
  // Fails on an empty pattern.
  static Result<Pattern> parse(std::string_view text);
  bool matches(std::string_view subject) const;
  const std::string& text() const { return text_; }
  bool operator==(const Pattern&) const = default;

 private:
  explicit Pattern(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace quillon::shell
