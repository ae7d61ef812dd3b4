#pragma once

#include <string>
#include <string_view>

namespace quillon::window {

// UTF-16 units to UTF-8 text; every unpaired surrogate becomes U+FFFD.
std::string wide_to_string(std::u16string_view units);

}  // namespace quillon::window
