#include "model/confidence_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace quillon::model {

char* write_confidence(char* out, float f) {
  if (!std::isfinite(f)) {
    constexpr std::string_view kNull = "null";
    return std::copy(kNull.begin(), kNull.end(), out);
  }
  // The shortest text of the float itself; the readers take the float nearest to the
  // text, not the float nearest to the nearest double.
  char* p = std::to_chars(out, out + kMaxConfidenceSize - 2, f).ptr;
  if (std::string_view(out, static_cast<std::size_t>(p - out)).find_first_of(".e") ==
      std::string_view::npos) {
    *p++ = '.';
    *p++ = '0';
  }
  return p;
}

}  // namespace quillon::model
