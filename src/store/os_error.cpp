#include "store/os_error.h"

#include <system_error>

namespace quillon::store {

std::string os_error_text(int code) {
  return std::system_category().message(code) + " (os error " + std::to_string(code) + ")";
}

}  // namespace quillon::store
