#pragma once
// What a command let go of and frees only once its call is answered: the page waits for
// the answer, not for a large profile, its old file and the call's document to be freed.

#include <optional>

#include "json/document.h"
#include "model/types.h"
#include "store/replaced_file.h"

namespace quillon::lib {

struct Leftovers {
  std::optional<json::Document> document;
  std::optional<model::MacroProfile> profile;
  store::ReplacedFile file;
};

}  // namespace quillon::lib
