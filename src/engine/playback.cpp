#include "engine/playback.h"

#include <asio/post.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/foreground_step.h"
#include "engine/humanize.h"
#include "engine/loop_frame.h"
#include "engine/run_claim.h"
#include "json/write.h"
#include "waits/waits.h"
#include "window/background_step.h"
#include "window/enumeration.h"
#include "window/focus.h"

namespace quillon::engine {

namespace {

bool stop_seen(const SharedFlags& flags, const StopReceiver& stop) {
  return stop.fired() || !flags.running.load();
}

// Holds the run while the target is not in front. False when a stop came meanwhile.
asio::awaitable<bool> focus_gate(const std::string& target, const PlaybackRun& run) {
  if (window::is_target_focused(target)) co_return true;
  // A newer run can only have started after a stop of this one, so a refused write
  // of paused ends the gate as a stop does.
  if (!set_paused(*run.state, run.generation, true)) co_return false;
  run.emitter->emit("macro_paused", "null");
  for (;;) {
    co_await waits::wait_ms(500);
    if (stop_seen(*run.flags, run.stop)) {
      set_paused(*run.state, run.generation, false);
      co_return false;
    }
    if (window::is_target_focused(target)) break;
  }
  if (!set_paused(*run.state, run.generation, false)) co_return false;
  run.emitter->emit("macro_resumed", "null");
  // Lets the window that just came to the front settle before input reaches it.
  co_await waits::wait_ms(300);
  co_return true;
}

// The index of the step after a successful one, keeping the loop stack.
std::size_t next_index(const model::ActionType& action, std::size_t index,
                       std::vector<LoopFrame>& loops) {
  if (const auto* start = std::get_if<model::LoopStart>(&action)) {
    loops.push_back({index, start->count, 0});
    return index + 1;
  }
  if (std::holds_alternative<model::LoopEnd>(action) && !loops.empty()) {
    LoopFrame& top = loops.back();
    ++top.iteration;
    if (top.iteration < top.count) return top.start_index + 1;
    loops.pop_back();
  }
  return index + 1;
}

}  // namespace

asio::awaitable<void> run_macro(const PlaybackRun& run) {
  const model::MacroProfile& profile = run.profile;
  SharedFlags& flags = *run.flags;
  const StopReceiver& stop = run.stop;
  Emitter& emitter = *run.emitter;
  const std::uint32_t limit =
      profile.loop_count == 0 ? std::numeric_limits<std::uint32_t>::max() : profile.loop_count;
  const bool has_target = profile.target_window && !profile.target_window->empty();
  const bool gated = has_target && !profile.background_mode;
  const auto& steps = profile.steps;
  RandomHumanizer humanizer;

  for (std::uint32_t pass = 0; pass < limit; ++pass) {
    if (stop_seen(flags, stop)) co_return;
    // Lets other tasks run: a profile without steps would otherwise spin here.
    co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);

    std::optional<platform::WindowHandle> target;
    if (has_target) target = window::find_target_window(*profile.target_window);
    if (!target && pass == 0 && has_target) {
      emitter.emit("window_not_found", json::string_text(*profile.target_window));
    }

    std::vector<LoopFrame> loops;
    std::size_t index = 0;
    while (index < steps.size()) {
      if (stop_seen(flags, stop)) co_return;
      if (!target && gated) {
        if (!co_await focus_gate(*profile.target_window, run)) co_return;
      }
      const model::MacroStep& step = steps[index];
      if (!step.enabled) {
        ++index;
        continue;
      }
      flags.current_step.store(index);
      emitter.emit("macro_step", std::to_string(index));
      // One co_await per statement: GCC 12 mis-destroys temporaries of a conditional
      // expression whose arms suspend.
      Result<void> done;
      const auto stopped = [&flags, &stop] { return stop_seen(flags, stop); };
      if (target) {
        done = co_await window::execute_step_background(step, profile.humanization, *target,
                                                        humanizer, stopped);
      } else {
        done = co_await execute_step_foreground(step, profile.humanization, stopped);
      }
      if (!done) {
        emitter.emit("macro_error", json::string_text(done.error()));
        co_return;
      }
      index = next_index(step.action, index, loops);
    }
  }
}

asio::awaitable<void> playback_task(PlaybackRun run) {
  co_await run_macro(run);
  const bool current = release_run(*run.state, run.generation);
  if (current) run.emitter->emit("macro_stopped", "null");
  // Closes the signal before the id goes.
  run.stop = StopReceiver();
  clear_current_macro(*run.state, run.generation);
}

}  // namespace quillon::engine
