#include "lib/commands.h"

namespace quillon::lib {

Json set_hotkey(const StatePtr&, const std::string&, std::optional<std::string>) {
  return not_available("set_hotkey");
}

}  // namespace quillon::lib
