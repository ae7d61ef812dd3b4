#pragma once
// Recording: the user's own input, turned into steps while `recording` is set.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app_state.h"
#include "engine/stop_signal.h"
#include "model/types.h"
#include "platform/desktop.h"
#include "platform/hook.h"

namespace quillon::engine {

using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

// What one listener thread owns.
struct ListenerContext {
  std::shared_ptr<AppState> state;
  std::chrono::steady_clock::time_point previous_event;
  StopReceiver stop;
  MonotonicClock clock = [] { return std::chrono::steady_clock::now(); };
};

// Empties the recorded steps, sets `recording` and starts a listener thread; the
// listener of an earlier recording, if any still runs, ends.
void start_recording_core(const std::shared_ptr<AppState>& state);
// The same with the listener's clock given (tests).
void start_recording_core(const std::shared_ptr<AppState>& state, MonotonicClock clock);

// Clears `recording`, ends the listener and returns a copy of the recorded steps.
std::vector<model::MacroStep> stop_recording_core(AppState& state);

// The listener thread's body: serves hook events until the recording's stop signal
// fires or its sender is dropped. Returns at once when the hooks can't be installed.
void record_thread(ListenerContext context);

// Turns one input event into steps appended to the recorded steps.
void record_event(ListenerContext& context, const platform::HookEvent& event);

// The pointer position; (0, 0) when it can't be read.
platform::Point cursor_position();

}  // namespace quillon::engine
