#pragma once
// Names of recorded keys. The hook names each key by its virtual-key code; a
// recorded step stores the name under which the players press that same key.

#include <cstdint>
#include <optional>
#include <string>

namespace quillon::engine {

// The hook's own name of a virtual key ("KeyA", "ShiftLeft", "Unknown(255)", ...).
std::string hook_key_name(std::uint32_t vk);

// The name stored in a recorded KeyPress step; nullopt for a key that no player can
// press, which is then not recorded.
std::optional<std::string> recorded_key_name(std::uint32_t vk);

}  // namespace quillon::engine
