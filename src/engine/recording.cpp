#include "engine/recording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>

#include "engine/recorded_key_names.h"
#include "model/uuid.h"
#include "platform/backend.h"

namespace quillon::engine {

namespace {

using platform::HookEvent;

std::int32_t to_screen_coordinate(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (v <= lo) return std::numeric_limits<std::int32_t>::min();
  if (v >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);  // truncates toward zero
}

std::int32_t notches(std::int32_t n) {
  const std::int64_t a = std::abs(static_cast<std::int64_t>(n));
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(a, std::numeric_limits<std::int32_t>::max()));
}

model::MouseButton recorded_button(HookEvent::Button b) {
  switch (b) {
    case HookEvent::Button::Right:
      return model::MouseButton::Right;
    case HookEvent::Button::Middle:
      return model::MouseButton::Middle;
    case HookEvent::Button::Left:
    case HookEvent::Button::Other:
      return model::MouseButton::Left;
  }
  return model::MouseButton::Left;
}

// Where a click or wheel turn happened: the pointer now, unless the platform handed
// the event over late and says where it was.
platform::Point pointer_at(const HookEvent& e) {
  return e.position ? *e.position : cursor_position();
}

std::optional<model::ActionType> action_of(const HookEvent& e) {
  switch (e.kind) {
    case HookEvent::Kind::KeyDown:
      // A key no player can press gives no step, though it still ends the gap.
      if (auto name = recorded_key_name(e.vk)) return model::KeyPress{std::move(*name)};
      return std::nullopt;
    case HookEvent::Kind::ButtonDown: {
      const auto p = pointer_at(e);
      return model::MouseClick{p.x, p.y, recorded_button(e.button)};
    }
    case HookEvent::Kind::Move:
      return model::MouseMove{to_screen_coordinate(e.x), to_screen_coordinate(e.y)};
    case HookEvent::Kind::Wheel: {
      // Vertical turns win; a horizontal count alone scrolls sideways. Less than a
      // notch either way scrolls nothing and is not recorded.
      if (e.wheel_y != 0) {
        const auto p = pointer_at(e);
        return model::Scroll{p.x, p.y,
                             e.wheel_y > 0 ? model::ScrollDir::Up : model::ScrollDir::Down,
                             notches(e.wheel_y)};
      }
      if (e.wheel_x != 0) {
        const auto p = pointer_at(e);
        return model::Scroll{p.x, p.y,
                             e.wheel_x > 0 ? model::ScrollDir::Right : model::ScrollDir::Left,
                             notches(e.wheel_x)};
      }
      return std::nullopt;
    }
    case HookEvent::Kind::KeyUp:
    case HookEvent::Kind::ButtonUp:
      return std::nullopt;
  }
  return std::nullopt;
}

model::MacroStep recorded_step(model::ActionType action) {
  return model::MacroStep{model::new_uuid(), std::move(action), true, ""};
}

}  // namespace

void start_recording_core(const std::shared_ptr<AppState>& state) {
  start_recording_core(state, [] { return std::chrono::steady_clock::now(); });
}

void start_recording_core(const std::shared_ptr<AppState>& state, MonotonicClock clock) {
  state->recorded_steps.with([](std::vector<model::MacroStep>& steps) { steps.clear(); });
  state->flags->recording = true;
  auto [sender, receiver] = make_stop_signal();
  // Replacing the sender drops the one before, which ends its listener.
  state->recording_stop_sender.with(
      [&sender = sender](std::optional<StopSender>& slot) { slot = std::move(sender); });
  ListenerContext context{state, {}, std::move(receiver), std::move(clock)};
  std::thread(record_thread, std::move(context)).detach();
}

std::vector<model::MacroStep> stop_recording_core(AppState& state) {
  state.flags->recording = false;
  state.recording_stop_sender.with([](std::optional<StopSender>& slot) {
    if (slot) {
      (void)slot->fire();
      slot.reset();
    }
  });
  return state.recorded_steps.copy();
}

void record_thread(ListenerContext context) {
  context.previous_event = context.clock();
  auto listener = platform::backend().new_hook_listener();
  if (!listener) return;
  // A failed install ends the thread silently: the recording captures nothing.
  (void)listener->listen([&](const HookEvent& e) { record_event(context, e); },
                         [&] { return context.stop.state() != StopState::Pending; });
}

void record_event(ListenerContext& context, const HookEvent& event) {
  AppState& state = *context.state;
  if (!state.flags->recording) return;
  // A listener whose recording was stopped may still run for a moment next to the
  // listener of the following recording: only the current one records.
  if (context.stop.state() != StopState::Pending) return;
  const auto now = event.at.value_or(context.clock());
  const auto gap = std::max(now - context.previous_event, std::chrono::steady_clock::duration{});
  context.previous_event = std::max(now, context.previous_event);

  auto action = action_of(event);
  if (!action) return;

  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(gap).count();
  const std::int64_t secs = ns / 1'000'000'000;
  const std::int64_t ms = secs * 1000 + (ns % 1'000'000'000) / 1'000'000;
  std::optional<model::MacroStep> delay;
  if (ms > 10) delay = recorded_step(model::Delay{static_cast<std::uint64_t>(ms)});
  auto step = recorded_step(std::move(*action));

  state.recorded_steps.with([&](std::vector<model::MacroStep>& steps) {
    if (delay) steps.push_back(std::move(*delay));
    steps.push_back(std::move(step));
  });
}

platform::Point cursor_position() {
  auto input = platform::backend().new_input();
  if (!input) return {0, 0};
  auto location = (*input)->location();
  if (!location) return {0, 0};
  return *location;
}

}  // namespace quillon::engine
