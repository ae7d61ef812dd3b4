#include "shell/invoke.h"

#include <atomic>

namespace quillon::shell {

struct Reply::State {
  Sink sink;
  std::atomic<bool> answered{false};
};

Reply::Reply(Sink sink) : state_(std::make_shared<State>()) {
  state_->sink = std::move(sink);
}

void Reply::resolve(std::string json) const {
  if (state_->answered.exchange(true)) return;
  state_->sink(true, std::move(json));
}

void Reply::reject(std::string error) const {
  if (state_->answered.exchange(true)) return;
  state_->sink(false, std::move(error));
}

bool Reply::answered() const {
  return state_->answered.load();
}

}  // namespace quillon::shell
