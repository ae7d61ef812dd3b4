#pragma once
// For tests that play profiles on a real X server: a fixture that starts one with
// openbox and installs the x11 backend on it, and a run of the playback task on a
// runtime of its own that the test can stop.
//
// Include before Xlib's headers: its KeyPress, None and Bool macros break gtest's
// and the model's names.

#include <gtest/gtest.h>

#include <asio/co_spawn.hpp>
#include <asio/thread_pool.hpp>
#include <asio/use_future.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "engine/event_log.h"
#include "engine/playback.h"
#include "engine/run_claim.h"
#include "platform/backend.h"
#include "platform/x11/x11_backend.h"
#include "support/x_server.h"
#include "x11/scoped_backend.h"

namespace quillon::test {

template <class Base = ::testing::Test>
class OnServerWithOpenbox : public Base {
 protected:
  void SetUp() override {
    auto server = XServer::start({.window_manager = true});
    ASSERT_TRUE(server.ok()) << server.error();
    server_ = std::move(server).value();
    backend_.emplace(platform::x11::make_backend());
  }
  // Our connections close before the server goes.
  void TearDown() override { backend_.reset(); }

  std::unique_ptr<XServer> server_;
  std::optional<ScopedBackend> backend_;
};

// The playback task of one profile, started as start_macro starts it.
class StartedRun {
 public:
  explicit StartedRun(model::MacroProfile profile) {
    auto [sender, receiver] = engine::make_stop_signal();
    auto generation = engine::claim_run(*state_, std::move(sender), profile.id);
    engine::PlaybackRun run{std::move(profile), state_->flags, std::move(receiver), log_, state_,
                            *generation};
    done_ = asio::co_spawn(pool_, engine::playback_task(std::move(run)), asio::use_future);
  }
  void stop() { engine::stop_run(*state_); }
  // Whether the run ended; the time is only a guard against a hang.
  bool ended() { return done_.wait_for(std::chrono::seconds(60)) == std::future_status::ready; }
  std::vector<std::string> lines() const { return log_->lines(); }

 private:
  std::shared_ptr<engine::AppState> state_ = engine::AppState::with_profiles({});
  std::shared_ptr<EventLog> log_ = std::make_shared<EventLog>();
  asio::thread_pool pool_{2};
  std::future<void> done_;
};

}  // namespace quillon::test
