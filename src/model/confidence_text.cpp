#include "model/confidence_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace quillon::model {

namespace {

bool reads_back(std::string_view text, float f) {
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return static_cast<float>(d) == f;
}

}  // namespace

char* write_confidence(char* out, float f) {
  if (!std::isfinite(f)) {
    constexpr std::string_view kNull = "null";
    return std::copy(kNull.begin(), kNull.end(), out);
  }
  char* const end = out + kMaxConfidenceSize - 2;
  auto r = std::to_chars(out, end, f);
  // Readers take a number as a double first and then the nearest float to that. For
  // a few floats the shortest text falls between the two roundings (7.038531e-26
  // comes back one float off), so those get the fewest further digits that survive.
  for (int precision = 9; !reads_back(std::string_view(out, r.ptr), f) && precision <= 17;
       ++precision) {
    r = std::to_chars(out, end, f, std::chars_format::general, precision);
  }
  char* p = r.ptr;
  if (std::string_view(out, static_cast<std::size_t>(p - out)).find_first_of(".e") ==
      std::string_view::npos) {
    *p++ = '.';
    *p++ = '0';
  }
  return p;
}

}  // namespace quillon::model
