// A second recorder in a process of its own, for tests that need another RECORD
// client on the server: it records as the program does, says "ready" on standard
// output once its first step is in, and records on until it is killed.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/recording.h"
#include "platform/backend.h"
#include "platform/x11/x11_backend.h"

int main() {
  using namespace quillon;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  platform::install_backend(platform::x11::make_backend());
  auto state = engine::AppState::with_profiles({});
  engine::start_recording_core(state);
  while (state->recorded_steps.copy().empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::puts("ready");
  std::fflush(stdout);
  for (;;) pause();
}
