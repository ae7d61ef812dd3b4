#pragma once
// Plays a profile through the whole playback task on a runtime of its own, as a start
// from the page would, and gives the events the run emitted.

#include <asio/co_spawn.hpp>
#include <asio/thread_pool.hpp>
#include <asio/use_future.hpp>
#include <memory>
#include <vector>

#include "engine/app_state.h"
#include "engine/event_log.h"
#include "engine/playback.h"
#include "engine/run_claim.h"
#include "model/types.h"

namespace quillon::bench {

inline std::vector<test::Event> play_to_end(model::MacroProfile profile) {
  auto state = engine::AppState::with_profiles({});
  auto log = std::make_shared<test::EventLog>();
  auto [sender, receiver] = engine::make_stop_signal();
  auto generation = engine::claim_run(*state, std::move(sender), profile.id);
  asio::thread_pool pool(4);
  engine::PlaybackRun run{std::move(profile), state->flags, std::move(receiver), log, state,
                          *generation};
  asio::co_spawn(pool, engine::playback_task(std::move(run)), asio::use_future).wait();
  return log->events();
}

}  // namespace quillon::bench
