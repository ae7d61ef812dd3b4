#include "platform/fake/fake_hooks.h"

#include <algorithm>

namespace quillon::platform::fake {

class FakeHookListener final : public HookListener {
 public:
  explicit FakeHookListener(FakeHooks& owner) : owner_(owner) {}
  ~FakeHookListener() override { stop(); }

  Result<void> listen(std::function<void(const HookEvent&)> on_event) override {
    std::unique_lock lock(owner_.mutex_);
    owner_.listeners_.push_back(this);
    owner_.changed_.notify_all();
    while (!stopped_) {
      while (!queue_.empty()) {
        HookEvent e = queue_.front();
        queue_.pop_front();
        lock.unlock();
        on_event(e);
        lock.lock();
      }
      if (stopped_) break;
      owner_.changed_.wait(lock);
    }
    std::erase(owner_.listeners_, this);
    owner_.changed_.notify_all();
    return {};
  }

  void stop() override {
    std::lock_guard lock(owner_.mutex_);
    stopped_ = true;
    owner_.changed_.notify_all();
  }

 private:
  friend class FakeHooks;
  FakeHooks& owner_;
  std::deque<HookEvent> queue_;
  bool stopped_ = false;
};

std::unique_ptr<HookListener> FakeHooks::new_listener() {
  return std::make_unique<FakeHookListener>(*this);
}

void FakeHooks::inject(const HookEvent& event) {
  std::lock_guard lock(mutex_);
  for (auto* l : listeners_) l->queue_.push_back(event);
  changed_.notify_all();
}

int FakeHooks::listening() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(listeners_.size());
}

class FakeHotkeyQueue final : public HotkeyQueue {
 public:
  explicit FakeHotkeyQueue(FakeHotkeys& owner) : owner_(owner) {}
  bool register_hotkey(std::uint32_t id, std::uint32_t modifiers, std::uint32_t vk) override {
    std::lock_guard lock(owner_.mutex_);
    const auto m = modifiers & ~kModNoRepeat;
    for (const auto& r : owner_.registered_) {
      if (r.modifiers == m && r.vk == vk) return false;
    }
    owner_.registered_.push_back({id, m, vk});
    return true;
  }
  bool unregister_hotkey(std::uint32_t id) override {
    std::lock_guard lock(owner_.mutex_);
    return std::erase_if(owner_.registered_, [&](const auto& r) { return r.id == id; }) > 0;
  }
  std::optional<std::uint32_t> take_message() override {
    std::lock_guard lock(owner_.mutex_);
    if (owner_.pending_.empty()) return std::nullopt;
    auto id = owner_.pending_.front();
    owner_.pending_.pop_front();
    return id;
  }

 private:
  FakeHotkeys& owner_;
};

std::unique_ptr<HotkeyQueue> FakeHotkeys::new_queue() {
  return std::make_unique<FakeHotkeyQueue>(*this);
}

void FakeHotkeys::press(std::uint32_t modifiers, std::uint32_t vk) {
  std::lock_guard lock(mutex_);
  for (const auto& r : registered_) {
    if (r.modifiers == modifiers && r.vk == vk) pending_.push_back(r.id);
  }
}

std::vector<FakeHotkeys::Registration> FakeHotkeys::registered() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

}  // namespace quillon::platform::fake
