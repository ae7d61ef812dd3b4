#include "window/wide_text.h"

#include <unicode/unistr.h>

namespace quillon::window {

std::string wide_to_string(std::u16string_view units) {
  // ICU's UTF-8 conversion substitutes U+FFFD for unpaired surrogates.
  const icu::UnicodeString text(units.data(), static_cast<std::int32_t>(units.size()));
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace quillon::window
