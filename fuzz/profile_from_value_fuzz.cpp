// A page call's text through the call parser, and the `profile` argument (or the whole
// value) through profile_from_value. Besides surviving any input: a parsed value
// writes back to text that parses the same, and a profile that reads saves to a file
// and a command result that both read the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/parse.h"
#include "json/write.h"
#include "model/json_read.h"
#include "model/json_write.h"

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = json::parse(text);
  if (!value) return 0;
  auto reparsed = json::parse(json::to_compact(*value));
  if (!reparsed || !(*reparsed == *value)) __builtin_trap();

  const json::Value* arg = value->find("profile");
  if (arg == nullptr) arg = &*value;
  auto profile = model::profile_from_value(*arg);
  if (!profile) return 0;
  auto file = model::parse_profile_json(model::profile_to_pretty_json(*profile));
  if (!file || !(*file == *profile)) __builtin_trap();
  auto result = json::parse(model::profile_to_json(*profile));
  if (!result) __builtin_trap();
  auto back = model::profile_from_value(*result);
  if (!back || !(*back == *profile)) __builtin_trap();
  return 0;
}
