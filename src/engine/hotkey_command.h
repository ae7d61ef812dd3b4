#pragma once
// The messages that reach the hotkey thread, and its unbounded channel.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace quillon::engine {

struct HotkeyRegister {
  std::string profile_id;
  std::uint32_t hotkey_id = 0;
  std::uint32_t modifiers = 0;
  std::uint32_t vk = 0;
  bool operator==(const HotkeyRegister&) const = default;
};
struct HotkeyUnregister {
  std::uint32_t hotkey_id = 0;
  bool operator==(const HotkeyUnregister&) const = default;
};
using HotkeyCommand = std::variant<HotkeyRegister, HotkeyUnregister>;

namespace detail {
struct HotkeyChannel {
  std::mutex mutex;
  std::deque<HotkeyCommand> queue;
};
}  // namespace detail

class HotkeySender {
 public:
  explicit HotkeySender(std::shared_ptr<detail::HotkeyChannel> ch) : ch_(std::move(ch)) {}
  void send(HotkeyCommand command) const {
    std::lock_guard lock(ch_->mutex);
    ch_->queue.push_back(std::move(command));
  }

 private:
  std::shared_ptr<detail::HotkeyChannel> ch_;
};

class HotkeyReceiver {
 public:
  explicit HotkeyReceiver(std::shared_ptr<detail::HotkeyChannel> ch) : ch_(std::move(ch)) {}
  // The next command, without waiting.
  std::optional<HotkeyCommand> try_take() const {
    std::lock_guard lock(ch_->mutex);
    if (ch_->queue.empty()) return std::nullopt;
    HotkeyCommand c = std::move(ch_->queue.front());
    ch_->queue.pop_front();
    return c;
  }

 private:
  std::shared_ptr<detail::HotkeyChannel> ch_;
};

inline std::pair<HotkeySender, HotkeyReceiver> make_hotkey_channel() {
  auto ch = std::make_shared<detail::HotkeyChannel>();
  return {HotkeySender(ch), HotkeyReceiver(ch)};
}

}  // namespace quillon::engine
