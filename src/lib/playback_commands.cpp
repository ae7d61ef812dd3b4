#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <optional>

#include "engine/playback.h"
#include "engine/run_claim.h"
#include "lib/app_emitter.h"
#include "lib/commands.h"

namespace quillon::lib {

asio::awaitable<Json> start_macro(shell::AppHandle app, std::string id) {
  auto state = app.state<engine::AppState>();
  if (state->flags->running.load()) co_return fail("A macro is already running");
  auto profile =
      state->profiles.with([&](engine::ProfileMap& map) -> std::optional<model::MacroProfile> {
        auto it = map.find(id);
        if (it == map.end()) return std::nullopt;
        return it->second;
      });
  if (!profile) co_return fail("Profile not found");

  auto [sender, receiver] = engine::make_stop_signal();
  auto generation = engine::claim_run(*state, std::move(sender), id);
  if (!generation) co_return fail("A macro is already running");

  engine::PlaybackRun run{std::move(*profile),
                          state->flags,
                          std::move(receiver),
                          std::make_shared<AppEmitter>(app),
                          state,
                          *generation};
  asio::co_spawn(app.executor(), engine::playback_task(std::move(run)), asio::detached);
  co_return std::string("null");
}

Json stop_macro(const StatePtr& state) {
  engine::stop_run(*state);
  return std::string("null");
}

}  // namespace quillon::lib
