#include "shell/app_handle.h"

#include <mutex>

namespace quillon::shell {

struct AppHandle::Core {
  std::shared_ptr<void> state;
  std::mutex sink_mutex;
  EventSink sink;
  asio::thread_pool pool{4};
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
  return core_->pool.get_executor();
}

asio::thread_pool& AppHandle::runtime() const {
  return core_->pool;
}

}  // namespace quillon::shell
