#pragma once
// Reading a call's arguments by key, with the shell's two argument-error texts. All but
// profile() read the parsed Value, so the arguments must have parsed already; profile()
// reads the call's text itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "json/value.h"
#include "model/types.h"
#include "shell/invoke.h"

namespace quillon::lib {

class Args {
 public:
  Args(std::string_view command, const shell::CallArgs& args) : command_(command), args_(args) {}

  Result<std::string> text(std::string_view key) const;
  // A missing key and null are both no text.
  Result<std::optional<std::string>> text_or_null(std::string_view key) const;
  Result<std::int32_t> i32(std::string_view key) const;
  Result<std::uint64_t> u64(std::string_view key) const;
  Result<model::MacroProfile> profile(std::string_view key) const;

 private:
  // The value under key, or the missing-key error.
  Result<const json::Value*> required(std::string_view key) const;
  Error missing(std::string_view key) const;
  Error invalid(std::string_view key, std::string_view fault) const;

  std::string_view command_;
  const shell::CallArgs& args_;
};

}  // namespace quillon::lib
