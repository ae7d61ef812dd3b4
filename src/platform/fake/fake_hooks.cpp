#include "platform/fake/fake_hooks.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace quillon::platform::fake {

namespace detail {

struct ListenerSlot {
  std::deque<HookEvent> queue;
  bool busy = false;
};

struct HookCore {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<ListenerSlot*> listeners;
  std::string install_failure;
  int started = 0;
  int refused = 0;
};

struct HotkeyCore {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<FakeHotkeys::Registration> registered;
  std::deque<std::uint32_t> pending;
  int looks = 0;  // take_message calls
};

}  // namespace detail

namespace {

bool wait_count(detail::HookCore& core, int detail::HookCore::*count, int total,
                std::chrono::milliseconds timeout) {
  std::unique_lock lock(core.mutex);
  return core.changed.wait_for(lock, timeout, [&] { return core.*count >= total; });
}

class FakeHookListener final : public HookListener {
 public:
  explicit FakeHookListener(std::shared_ptr<detail::HookCore> core) : core_(std::move(core)) {}

  Result<void> listen(const EventFn& on_event, const StopFn& should_stop) override {
    std::unique_lock lock(core_->mutex);
    if (!core_->install_failure.empty()) {
      ++core_->refused;
      core_->changed.notify_all();
      return fail(core_->install_failure);
    }
    detail::ListenerSlot slot;
    core_->listeners.push_back(&slot);
    ++core_->started;
    core_->changed.notify_all();
    for (;;) {
      while (!slot.queue.empty()) {
        HookEvent e = slot.queue.front();
        slot.queue.pop_front();
        slot.busy = true;
        lock.unlock();
        on_event(e);
        const bool stop = should_stop();
        lock.lock();
        slot.busy = false;
        core_->changed.notify_all();
        if (stop) break;
      }
      lock.unlock();
      const bool stop = should_stop();
      lock.lock();
      if (stop) break;
      core_->changed.wait_for(lock, std::chrono::milliseconds(5));
    }
    std::erase(core_->listeners, &slot);
    core_->changed.notify_all();
    return {};
  }

 private:
  std::shared_ptr<detail::HookCore> core_;
};

class FakeHotkeyQueue final : public HotkeyQueue {
 public:
  explicit FakeHotkeyQueue(std::shared_ptr<detail::HotkeyCore> core) : core_(std::move(core)) {}

  bool register_hotkey(std::uint32_t id, std::uint32_t modifiers, std::uint32_t vk) override {
    std::lock_guard lock(core_->mutex);
    const auto m = modifiers & ~kModNoRepeat;
    for (const auto& r : core_->registered) {
      if (r.id == id || (r.modifiers == m && r.vk == vk)) return false;
    }
    core_->registered.push_back({id, m, vk});
    return true;
  }
  bool unregister_hotkey(std::uint32_t id) override {
    std::lock_guard lock(core_->mutex);
    return std::erase_if(core_->registered, [&](const auto& r) { return r.id == id; }) > 0;
  }
  std::optional<std::uint32_t> take_message() override {
    std::lock_guard lock(core_->mutex);
    ++core_->looks;
    if (core_->pending.empty()) return std::nullopt;
    auto id = core_->pending.front();
    core_->pending.pop_front();
    return id;
  }
  void wait() override {
    std::unique_lock lock(core_->mutex);
    core_->changed.wait(lock, [&] { return woken_ || !core_->pending.empty(); });
    woken_ = false;
  }
  void wake() override {
    std::lock_guard lock(core_->mutex);
    woken_ = true;
    core_->changed.notify_all();
  }

 private:
  std::shared_ptr<detail::HotkeyCore> core_;
  bool woken_ = false;  // guarded by core_->mutex
};

}  // namespace

FakeHooks::FakeHooks() : core_(std::make_shared<detail::HookCore>()) {}

std::unique_ptr<HookListener> FakeHooks::new_listener() {
  return std::make_unique<FakeHookListener>(core_);
}

void FakeHooks::inject(const HookEvent& event) {
  std::lock_guard lock(core_->mutex);
  for (auto* l : core_->listeners) l->queue.push_back(event);
  core_->changed.notify_all();
}

void FakeHooks::wait_delivered() const {
  std::unique_lock lock(core_->mutex);
  core_->changed.wait(lock, [&] {
    return std::all_of(core_->listeners.begin(), core_->listeners.end(),
                       [](const auto* l) { return l->queue.empty() && !l->busy; });
  });
}

bool FakeHooks::wait_listening(int n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(core_->mutex);
  return core_->changed.wait_for(lock, timeout,
                                 [&] { return static_cast<int>(core_->listeners.size()) == n; });
}

bool FakeHooks::wait_started(int total, std::chrono::milliseconds timeout) const {
  return wait_count(*core_, &detail::HookCore::started, total, timeout);
}

bool FakeHooks::wait_refused(int total, std::chrono::milliseconds timeout) const {
  return wait_count(*core_, &detail::HookCore::refused, total, timeout);
}

int FakeHooks::listening() const {
  std::lock_guard lock(core_->mutex);
  return static_cast<int>(core_->listeners.size());
}

void FakeHooks::set_install_failure(std::string text) {
  std::lock_guard lock(core_->mutex);
  core_->install_failure = std::move(text);
}

FakeHotkeys::FakeHotkeys() : core_(std::make_shared<detail::HotkeyCore>()) {}

std::unique_ptr<HotkeyQueue> FakeHotkeys::new_queue() {
  return std::make_unique<FakeHotkeyQueue>(core_);
}

void FakeHotkeys::press(std::uint32_t modifiers, std::uint32_t vk) {
  std::lock_guard lock(core_->mutex);
  for (const auto& r : core_->registered) {
    if (r.modifiers == modifiers && r.vk == vk) core_->pending.push_back(r.id);
  }
  core_->changed.notify_all();
}

void FakeHotkeys::deliver(std::uint32_t id) {
  std::lock_guard lock(core_->mutex);
  core_->pending.push_back(id);
  core_->changed.notify_all();
}

int FakeHotkeys::looks() const {
  std::lock_guard lock(core_->mutex);
  return core_->looks;
}

std::vector<FakeHotkeys::Registration> FakeHotkeys::registered() const {
  std::lock_guard lock(core_->mutex);
  return core_->registered;
}

}  // namespace quillon::platform::fake
