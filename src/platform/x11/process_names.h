#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillon::platform::x11 {

// The base name of the process's executable from /proc/<pid>/exe, else its command
// name from /proc/<pid>/comm; nullopt when neither can be read.
std::optional<std::string> read_process_base_name(std::uint32_t pid);

}  // namespace quillon::platform::x11
