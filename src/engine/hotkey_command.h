#pragma once
// The messages that reach the hotkey thread, and its unbounded channel: any number
// of senders, one receiver that takes without waiting and is woken by each send.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace quillon::engine {

struct HotkeyCommand {
  // Binds the combination to the id (after releasing whatever the id held).
  struct Register {
    std::string profile_id;
    std::uint32_t hotkey_id = 0;
    std::uint32_t modifiers = 0;
    std::uint32_t vk = 0;
    bool operator==(const Register&) const = default;
  };
  struct Unregister {
    std::uint32_t hotkey_id = 0;
    bool operator==(const Unregister&) const = default;
  };

  std::variant<Register, Unregister> message;
  bool operator==(const HotkeyCommand&) const = default;
};

namespace detail {
struct HotkeyChannel {
  std::mutex mutex;
  std::condition_variable sent;
  std::deque<HotkeyCommand> queue;
  std::function<void()> wake;  // the receiver's, run on every send
};
}  // namespace detail

class HotkeySender {
 public:
  explicit HotkeySender(std::shared_ptr<detail::HotkeyChannel> ch) : ch_(std::move(ch)) {}
  // Never blocks.
  void send(HotkeyCommand command) const {
    std::lock_guard lock(ch_->mutex);
    ch_->queue.push_back(std::move(command));
    ch_->sent.notify_one();
    if (ch_->wake) ch_->wake();
  }

 private:
  std::shared_ptr<detail::HotkeyChannel> ch_;
};

class HotkeyReceiver {
 public:
  explicit HotkeyReceiver(std::shared_ptr<detail::HotkeyChannel> ch) : ch_(std::move(ch)) {}
  // The oldest command not yet taken, without waiting.
  std::optional<HotkeyCommand> try_take() const {
    std::lock_guard lock(ch_->mutex);
    if (ch_->queue.empty()) return std::nullopt;
    HotkeyCommand c = std::move(ch_->queue.front());
    ch_->queue.pop_front();
    return c;
  }
  // Blocks until a command is queued.
  void wait() const {
    std::unique_lock lock(ch_->mutex);
    ch_->sent.wait(lock, [&] { return !ch_->queue.empty(); });
  }
  // Runs `wake` on every later send, under the channel's lock (so it must not block,
  // and once replaced it is never run again); empty for none.
  void on_send(std::function<void()> wake) const {
    std::lock_guard lock(ch_->mutex);
    ch_->wake = std::move(wake);
  }

 private:
  std::shared_ptr<detail::HotkeyChannel> ch_;
};

inline std::pair<HotkeySender, HotkeyReceiver> make_hotkey_channel() {
  auto ch = std::make_shared<detail::HotkeyChannel>();
  return {HotkeySender(ch), HotkeyReceiver(ch)};
}

}  // namespace quillon::engine
