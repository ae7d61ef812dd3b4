#pragma once
// The profile files: one pretty JSON file per profile, named by its id, in one folder
// under the local application-data folder. No state, no cache, no index; the profile
// map in memory belongs to the application state. A file's text is read back with
// model::parse_profile_json.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/result.h"
#include "model/types.h"

namespace quillon::store {

using ProfileMap = std::unordered_map<std::string, model::MacroProfile>;

// <local application data>/Dravel/profiles, or ./Dravel/profiles when the platform knows
// no such folder. Only forms the path.
std::filesystem::path profiles_dir();

// Writes the profile's file, creating the folder first. The new content replaces the
// old in one step: a failure leaves the previous file as it was.
Result<void> save_profile_file(const model::MacroProfile& profile);

// Removes the profile's file; a file that isn't there counts as removed.
Result<void> delete_profile_file(std::string_view id);

// Every profile file that reads as a profile, by the id inside it; bad entries are
// skipped silently, and of two files holding one id the one listed later wins.
// Temporary files that killed saves left, older than a minute, are removed on the way.
ProfileMap load_profiles();

}  // namespace quillon::store
