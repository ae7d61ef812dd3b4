#pragma once

#include <string_view>

#include "platform/input.h"

namespace quillon::engine {

// The key that a synthetic key step plays for a key name, matched after lower-casing:
// a one-byte name is that character, the table's names are their virtual keys, and
// anything else is the space character.
platform::Key parse_key_name(std::string_view name);

}  // namespace quillon::engine
