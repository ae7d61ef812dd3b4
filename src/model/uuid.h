#pragma once

#include <string>

namespace quillon::model {

// A random version-4 UUID in its 36-character lower-case hyphenated form.
std::string new_uuid();

}  // namespace quillon::model
