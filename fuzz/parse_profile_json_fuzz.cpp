// A profile file's text, as the store reads it at start-up. Besides surviving any
// input: it reads as the text read as it goes reads (the same profile or the same
// error), a profile that reads writes back to a file that reads the same, and a call
// carrying the same text reads the same profile.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "json/document.h"
#include "json/reader.h"
#include "model/json_read.h"
#include "model/json_write.h"

using namespace quillon;

namespace {

// The whole-document rule around the reader that reads the text as it goes.
Result<model::MacroProfile> read_as_it_goes(std::string_view text) {
  json::Reader reader(text);
  if (reader.peek() == '\0') return fail("EOF while parsing a value" + reader.where());
  auto p = model::profile_from_json(reader);
  if (!p) return p;
  auto end = reader.end_document();
  if (!end) return fail(end.error() + reader.where());
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto profile = model::parse_profile_json(text);
  auto as_it_goes = read_as_it_goes(text);
  if (profile.ok() != as_it_goes.ok()) __builtin_trap();
  if (profile ? !(*profile == *as_it_goes) : profile.error() != as_it_goes.error()) {
    __builtin_trap();
  }
  if (!profile) {
    if (profile.error().find(" at line ") == std::string::npos) __builtin_trap();
    return 0;
  }
  auto again = model::parse_profile_json(model::profile_to_pretty_json(*profile));
  if (!again || !(*again == *profile)) __builtin_trap();
  // The call parser refuses some texts a file may hold (numbers out of range in skipped
  // values, deep skipped values); where it takes the text, the call reads the same.
  auto doc = json::Document::parse(text);
  if (doc) {
    auto by_call = model::profile_from_value(doc->root());
    if (!by_call || !(*by_call == *profile)) __builtin_trap();
  }
  return 0;
}
