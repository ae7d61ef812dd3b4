#include "shell/app_handle.h"

#include <mutex>
#include <thread>

namespace quillon::shell {

struct AppHandle::Core {
  Core() : pool(std::make_unique<asio::thread_pool>(4)) {}
  ~Core() {
    // The last handle can go with a task that runs on the pool itself, and a
    // pool can't be joined or destroyed from one of its own threads.
    if (pool->get_executor().running_in_this_thread()) {
      std::thread([p = std::move(pool)] { p->join(); }).detach();
    }
  }
  std::shared_ptr<void> state;
  std::mutex sink_mutex;
  EventSink sink;
  std::unique_ptr<asio::thread_pool> pool;
};

AppHandle AppHandle::create() {
  return AppHandle(std::make_shared<Core>());
}

std::shared_ptr<void> AppHandle::managed() const {
  return core_->state;
}

void AppHandle::set_managed(std::shared_ptr<void> value) const {
  core_->state = std::move(value);
}

void AppHandle::emit(std::string_view event, std::string payload_json) const {
  EventSink sink;
  {
    std::lock_guard lock(core_->sink_mutex);
    sink = core_->sink;
  }
  if (sink) sink(event, std::move(payload_json));
}

void AppHandle::set_event_sink(EventSink sink) const {
  std::lock_guard lock(core_->sink_mutex);
  core_->sink = std::move(sink);
}

asio::any_io_executor AppHandle::executor() const {
  return core_->pool->get_executor();
}

asio::thread_pool& AppHandle::runtime() const {
  return *core_->pool;
}

AppHandle::Weak AppHandle::weak() const {
  Weak w;
  w.core_ = core_;
  return w;
}

std::optional<AppHandle> AppHandle::Weak::lock() const {
  auto core = core_.lock();
  if (!core) return std::nullopt;
  return AppHandle(std::move(core));
}

}  // namespace quillon::shell
