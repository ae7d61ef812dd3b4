/*
 * Reads a whole text as one Value with sorted, unique keys, rejects anything but white space after
 * it, and adds the position to errors.
 */
#include "json/parse.h"

#include "json/reader.h"

namespace quillon::json {

Result<Value> parse(std::string_view text) {
  Reader reader(text);
  auto value = reader.read_value(/*sort_keys=*/true);
  if (value) {
    auto end = reader.end_document();
    if (end) return value;
    return fail(end.error() + reader.where());
  }
  return fail(value.error() + reader.where());
}

}  // namespace quillon::json
