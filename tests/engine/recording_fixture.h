#pragma once
// A listener context on a clock the test moves by hand, over the fake backend.

#include <chrono>
#include <memory>

#include "engine/recording.h"
#include "platform/fake/fake_backend.h"

namespace quillon::test {

struct ManualClock {
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  void advance(std::chrono::nanoseconds d) { now += d; }
};

struct RecordingFixture {
  platform::fake::FakeBackend& backend = platform::fake::install_fake_backend();
  std::shared_ptr<engine::AppState> state = engine::AppState::with_profiles({});
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  engine::StopSender sender;
  engine::ListenerContext context;

  RecordingFixture() {
    auto [s, r] = engine::make_stop_signal();
    sender = std::move(s);
    context.state = state;
    context.stop = std::move(r);
    context.clock = [c = clock] { return c->now; };
    context.previous_event = clock->now;
    state->flags->recording = true;
  }

  void at(std::chrono::nanoseconds since_last, const platform::HookEvent& e) {
    clock->advance(since_last);
    engine::record_event(context, e);
  }
  std::vector<model::MacroStep> steps() { return state->recorded_steps.copy(); }
};

inline platform::HookEvent key_press(std::uint32_t vk) {
  platform::HookEvent e;
  e.kind = platform::HookEvent::Kind::KeyDown;
  e.vk = vk;
  return e;
}
inline platform::HookEvent key_release(std::uint32_t vk) {
  auto e = key_press(vk);
  e.kind = platform::HookEvent::Kind::KeyUp;
  return e;
}
inline platform::HookEvent button_press(platform::HookEvent::Button b) {
  platform::HookEvent e;
  e.kind = platform::HookEvent::Kind::ButtonDown;
  e.button = b;
  return e;
}
inline platform::HookEvent button_release(platform::HookEvent::Button b) {
  auto e = button_press(b);
  e.kind = platform::HookEvent::Kind::ButtonUp;
  return e;
}
inline platform::HookEvent move_to(double x, double y) {
  platform::HookEvent e;
  e.kind = platform::HookEvent::Kind::Move;
  e.x = x;
  e.y = y;
  return e;
}
inline platform::HookEvent wheel(std::int32_t horizontal, std::int32_t vertical) {
  platform::HookEvent e;
  e.kind = platform::HookEvent::Kind::Wheel;
  e.wheel_x = horizontal;
  e.wheel_y = vertical;
  return e;
}

}  // namespace quillon::test
