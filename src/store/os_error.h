#pragma once

#include <string>
#include <system_error>

namespace quillon::store {

// "<the system's message> (os error N)", the text of a failed file operation.
std::string os_error_text(int code);
std::string os_error_text(const std::error_code& error);

}  // namespace quillon::store
