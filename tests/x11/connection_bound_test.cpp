// However often runs are started and stopped, the program's X connections stay as
// many as its threads need: a stopped run that still sits in a long Delay holds
// none, and making a step's input handle opens none.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "engine/app_state.h"
#include "lib/call_helper.h"
#include "platform/backend.h"
#include "platform/x11/x11_backend.h"
#include "support/x_server.h"
#include "x11/scoped_backend.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

// The runtime of a shell handle has four threads.
constexpr std::size_t kRuntimeThreads = 4;

// Our X connections are this process's only sockets.
std::size_t open_sockets() {
  std::size_t n = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return 0;
  while (const dirent* entry = readdir(dir)) {
    char target[64] = {};
    const std::string path = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length > 0 &&
        std::string_view(target, static_cast<std::size_t>(length)).starts_with("socket:")) {
      ++n;
    }
  }
  closedir(dir);
  return n;
}

class StepCounter {
 public:
  explicit StepCounter(const shell::AppHandle& app) : app_(app) {
    app.set_event_sink([this](std::string_view event, const std::string& /*payload*/) {
      if (event != "macro_step") return;
      std::lock_guard lock(mutex_);
      ++steps_;
      changed_.notify_all();
    });
  }
  ~StepCounter() { app_.set_event_sink(nullptr); }
  StepCounter(const StepCounter&) = delete;
  StepCounter& operator=(const StepCounter&) = delete;

  bool wait_for(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return steps_ >= count; });
  }

 private:
  shell::AppHandle app_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t steps_ = 0;
};

TEST(ConnectionBound, StartsAndStopsOfALongDelayOpenNoConnections) {
  auto server = test::XServer::start();
  ASSERT_TRUE(server.ok()) << server.error();
  const test::ScopedBackend backend(platform::x11::make_backend());

  model::MacroProfile wait;
  wait.id = "wait";
  wait.name = "wait";
  wait.loop_count = 1;
  wait.steps = {{"s", model::Delay{600000}, true, ""}};
  engine::ProfileMap profiles;
  profiles["wait"] = wait;
  auto state = engine::AppState::with_profiles(std::move(profiles));
  auto app = shell::AppHandle::create();
  app.manage(state);
  StepCounter steps(app);

  const auto start_and_stop = [&](std::size_t n) {
    const auto started = test::call(app, "start_macro", json::Object{{"id", "wait"}});
    ASSERT_TRUE(started.ok) << started.text;
    // The step has begun, and with it its input handle.
    ASSERT_TRUE(steps.wait_for(n));
    ASSERT_TRUE(test::call(app, "stop_macro").ok);
  };
  start_and_stop(1);
  const std::size_t before = open_sockets();
  for (std::size_t n = 2; n <= 301; ++n) {
    start_and_stop(n);
    if (HasFatalFailure()) return;
  }
  // The pool may grow to one connection per runtime thread at most, never one per run.
  EXPECT_LE(open_sockets(), before + kRuntimeThreads);

  // The stopped runs are still in their delays: they are dropped with the runtime.
  app.runtime().stop();
  app.runtime().join();
}

}  // namespace
}  // namespace quillon
