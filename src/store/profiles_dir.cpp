#include "platform/backend.h"
#include "store/profile_store.h"

namespace quillon::store {

std::filesystem::path profiles_dir() {
  std::filesystem::path base = platform::backend().local_app_data().value_or(".");
  return base / "Dravel" / "profiles";
}

}  // namespace quillon::store
