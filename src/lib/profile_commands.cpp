#include "lib/commands.h"

namespace quillon::lib {

Json get_profiles(const StatePtr&) { return not_available("get_profiles"); }
Json save_profile(const StatePtr&, model::MacroProfile) { return not_available("save_profile"); }
Json delete_profile(const StatePtr&, const std::string&) {
  return not_available("delete_profile");
}
Json new_profile(const StatePtr&, const std::string&) { return not_available("new_profile"); }
Json get_presets(const StatePtr&) { return not_available("get_presets"); }
Json import_preset(const StatePtr&, std::uint64_t) { return not_available("import_preset"); }

}  // namespace quillon::lib
