#pragma once
// The temporary files a save writes next to the profile's file before renaming them
// over it, and the removal of those that a killed save left behind.

#include <filesystem>
#include <string>
#include <string_view>

namespace quillon::store {

// "." + a random version-4 UUID in lower case + ".tmp": hidden, never taken for a
// profile file, and no longer than the profile file names it stands in for.
std::string new_temporary_name();

// True for exactly the names that new_temporary_name makes.
bool is_temporary_name(std::string_view name);

// Removes path when it is a plain file (not a folder, not a symbolic link) last
// written more than a minute ago. Meant for entries with a temporary name: a younger
// one may belong to a save of another instance that is still under way.
void remove_if_stale(const std::filesystem::path& path);

}  // namespace quillon::store
