#include "store/plain_name.h"

namespace quillon::store {

bool is_plain_name(std::string_view id) {
  return !id.empty() && id.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos;
}

}  // namespace quillon::store
