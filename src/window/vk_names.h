#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon::window {

// The virtual-key code that a posted key step sends for a key name (matched after
// lower-casing); nullopt for names outside the table, which post nothing.
std::optional<std::uint32_t> key_name_to_vk(std::string_view name);

}  // namespace quillon::window
