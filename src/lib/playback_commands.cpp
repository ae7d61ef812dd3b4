#include "lib/commands.h"

namespace quillon::lib {

asio::awaitable<Json> start_macro(shell::AppHandle, std::string) {
  co_return not_available("start_macro");
}
Json stop_macro(const StatePtr&) { return not_available("stop_macro"); }

}  // namespace quillon::lib
