#pragma once
// The application as command bodies and threads see it: its managed state, its
// event emission and its async runtime. Copies share one application.

#include <asio/any_io_executor.hpp>
#include <asio/thread_pool.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::shell {

class AppHandle {
  struct Core;

 public:
  // Delivers one event to every listener; may be called from any thread.
  using EventSink = std::function<void(std::string_view event, std::string payload_json)>;

  // A new application with its own runtime and no listener yet.
  static AppHandle create();

  // The managed state of type T, or nullptr.
  template <class T>
  std::shared_ptr<T> state() const {
    return std::static_pointer_cast<T>(managed());
  }
  template <class T>
  void manage(std::shared_ptr<T> value) const {
    set_managed(std::move(value));
  }

  void emit(std::string_view event, std::string payload_json) const;
  void set_event_sink(EventSink sink) const;

  asio::any_io_executor executor() const;
  asio::thread_pool& runtime() const;

  // Reaches the application while another handle keeps it, without keeping it itself:
  // a task waiting on the application's own runtime that held a handle would keep the
  // runtime, and so itself, alive for good.
  class Weak;
  Weak weak() const;

 private:
  std::shared_ptr<void> managed() const;
  void set_managed(std::shared_ptr<void> value) const;
  explicit AppHandle(std::shared_ptr<Core> core) : core_(std::move(core)) {}
  std::shared_ptr<Core> core_;
};

class AppHandle::Weak {
 public:
  // The application, or nullopt once its last handle has gone.
  std::optional<AppHandle> lock() const;

 private:
  friend class AppHandle;
  std::weak_ptr<Core> core_;
};

}  // namespace quillon::shell
