#pragma once
// A one-shot stop signal without payload. The receiver sees it pending, fired, or
// dropped (its sender went away without firing, which is not a stop).

#include <memory>
#include <mutex>
#include <utility>

namespace quillon::engine {

enum class StopState { Pending, Fired, Dropped };

namespace detail {
struct StopChannel {
  std::mutex mutex;
  StopState state = StopState::Pending;
  bool receiver_alive = true;
};
}  // namespace detail

class StopReceiver {
 public:
  StopReceiver() = default;
  explicit StopReceiver(std::shared_ptr<detail::StopChannel> ch) : ch_(std::move(ch)) {}
  StopReceiver(StopReceiver&&) = default;
  StopReceiver& operator=(StopReceiver&& other) noexcept {
    release();
    ch_ = std::move(other.ch_);
    return *this;
  }
  StopReceiver(const StopReceiver&) = delete;
  StopReceiver& operator=(const StopReceiver&) = delete;
  ~StopReceiver() { release(); }

  // Looks without waiting.
  StopState state() const {
    if (!ch_) return StopState::Dropped;
    std::lock_guard lock(ch_->mutex);
    return ch_->state;
  }
  bool fired() const { return state() == StopState::Fired; }
  // Whether sender is this receiver's sending end.
  bool pairs_with(const class StopSender& sender) const;

 private:
  void release() {
    if (!ch_) return;
    std::lock_guard lock(ch_->mutex);
    ch_->receiver_alive = false;
  }
  std::shared_ptr<detail::StopChannel> ch_;
};

class StopSender {
 public:
  StopSender() = default;
  explicit StopSender(std::shared_ptr<detail::StopChannel> ch) : ch_(std::move(ch)) {}
  StopSender(StopSender&&) = default;
  StopSender& operator=(StopSender&& other) noexcept {
    drop();
    ch_ = std::move(other.ch_);
    return *this;
  }
  StopSender(const StopSender&) = delete;
  StopSender& operator=(const StopSender&) = delete;
  ~StopSender() { drop(); }

  // Fires the signal; false when the receiver is already gone.
  bool fire() {
    if (!ch_) return false;
    bool delivered;
    {
      std::lock_guard lock(ch_->mutex);
      delivered = ch_->receiver_alive;
      if (ch_->state == StopState::Pending) ch_->state = StopState::Fired;
    }
    ch_.reset();
    return delivered;
  }

 private:
  friend class StopReceiver;
  void drop() {
    if (!ch_) return;
    std::lock_guard lock(ch_->mutex);
    if (ch_->state == StopState::Pending) ch_->state = StopState::Dropped;
  }
  std::shared_ptr<detail::StopChannel> ch_;
};

inline bool StopReceiver::pairs_with(const StopSender& sender) const {
  return ch_ && ch_ == sender.ch_;
}

inline std::pair<StopSender, StopReceiver> make_stop_signal() {
  auto ch = std::make_shared<detail::StopChannel>();
  return {StopSender(ch), StopReceiver(ch)};
}

}  // namespace quillon::engine
