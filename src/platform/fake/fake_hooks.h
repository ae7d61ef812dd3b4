#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/hook.h"
#include "platform/hotkeys.h"

namespace quillon::platform::fake {

// Hook events that tests inject reach every listener that is listening.
class FakeHooks {
 public:
  std::unique_ptr<HookListener> new_listener();
  void inject(const HookEvent& event);
  int listening() const;

 private:
  friend class FakeHookListener;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<class FakeHookListener*> listeners_;
};

// Registrations and presses of global hotkeys.
class FakeHotkeys {
 public:
  struct Registration {
    std::uint32_t id;
    std::uint32_t modifiers;
    std::uint32_t vk;
  };
  std::unique_ptr<HotkeyQueue> new_queue();
  // Delivers a press of the combination to the queue that registered it.
  void press(std::uint32_t modifiers, std::uint32_t vk);
  std::vector<Registration> registered() const;

 private:
  friend class FakeHotkeyQueue;
  mutable std::mutex mutex_;
  std::vector<Registration> registered_;
  std::deque<std::uint32_t> pending_;
};

}  // namespace quillon::platform::fake
