#pragma once

#include <string_view>

namespace quillon::store {

// Whether id can name a file directly inside the profiles folder: not empty, and no
// separator, drive colon or NUL (which would cut the path short).
bool is_plain_name(std::string_view id);

// The error text for an id that isn't one.
inline constexpr const char* kNotPlainName =
    "Invalid profile id: it must be a non-empty plain file name";

}  // namespace quillon::store
