#include "store/os_error.h"

namespace quillon::store {

std::string os_error_text(int code) {
  return std::system_category().message(code) + " (os error " + std::to_string(code) + ")";
}

std::string os_error_text(const std::error_code& error) {
  return os_error_text(error.value());
}

}  // namespace quillon::store
