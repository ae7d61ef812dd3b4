#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hook.h"
#include "platform/hotkeys.h"

namespace quillon::platform::fake {

namespace detail {
struct HookCore;
struct HotkeyCore;
}  // namespace detail

// Hook events that tests inject reach every listener that is listening. Listeners and
// queues share the fake's state, so a thread still holding one after its test is safe.
class FakeHooks {
 public:
  FakeHooks();
  std::unique_ptr<HookListener> new_listener();
  void inject(const HookEvent& event);
  // Waits until every listener has handled every event injected so far.
  void wait_delivered() const;
  // Waits until exactly n listeners listen; false when that took longer than timeout.
  bool wait_listening(int n, std::chrono::milliseconds timeout) const;
  int listening() const;
  // Waits until listeners have started listening `total` times in all.
  bool wait_started(int total, std::chrono::milliseconds timeout) const;
  // Waits until listeners have failed to install `total` times in all.
  bool wait_refused(int total, std::chrono::milliseconds timeout) const;
  // Every listener made from now on fails to install with this text (empty: succeed).
  void set_install_failure(std::string text);

 private:
  std::shared_ptr<detail::HookCore> core_;
};

// Registrations and presses of global hotkeys.
class FakeHotkeys {
 public:
  struct Registration {
    std::uint32_t id;
    std::uint32_t modifiers;  // without the no-repeat flag
    std::uint32_t vk;
    bool operator==(const Registration&) const = default;
  };
  FakeHotkeys();
  std::unique_ptr<HotkeyQueue> new_queue();
  // Delivers a press of the combination to the queue that registered it.
  void press(std::uint32_t modifiers, std::uint32_t vk);
  // A press message for an id, whether or not it is registered.
  void deliver(std::uint32_t id);
  // How often the queues have been asked for a press (a loop that polls asks often).
  int looks() const;
  std::vector<Registration> registered() const;

 private:
  std::shared_ptr<detail::HotkeyCore> core_;
};

}  // namespace quillon::platform::fake
