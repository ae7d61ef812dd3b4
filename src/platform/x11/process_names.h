#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::platform::x11 {

// The base name of the process's executable from /proc/<pid>/exe, else its command
// name from /proc/<pid>/comm; nullopt when neither can be read.
std::optional<std::string> read_process_base_name(std::uint32_t pid);

// Whether a host name, as a client gives it in WM_CLIENT_MACHINE, is this machine's:
// the same name, ignoring case, or the same name but for the domain that only one of
// the two carries.
bool names_this_host(std::string_view machine);
bool same_host(std::string_view a, std::string_view b);

}  // namespace quillon::platform::x11
