#pragma once

#include <string>

namespace quillon::store {

// "<the system's message> (os error N)", the text of a failed file operation.
std::string os_error_text(int code);

}  // namespace quillon::store
