/*
 * Holds the two halves of a page call: a reply whose copies share one answered flag, and arguments
 * kept as text until parse() turns them into a cached Value. Neither value() nor find() parses, so
 * parse() has to come first for arguments that arrived as text.
 */
#include "shell/invoke.h"

#include <atomic>

#include "json/parse.h"
#include "json/write.h"

namespace quillon::shell {

struct Reply::State {
  Sink sink;
  std::atomic<bool> answered{false};
};

Reply::Reply(Sink sink) : state_(std::make_shared<State>()) {
  state_->sink = std::move(sink);
}

void Reply::resolve(std::string json) const {
  // The exchange lets one of several racing threads through; the others see true and leave.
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

std::string args_error(std::string_view cmd, std::string_view fault) {
  return "invalid args for command " + std::string(cmd) + ": " + std::string(fault);
}

CallArgs::CallArgs(std::string text) {
  auto held = std::make_shared<const std::string>(std::move(text));
  // The view points into the shared string, whose address stays put when the CallArgs is copied or
  // moved.
  text_ = *held;
  owner_ = std::move(held);
}

CallArgs::CallArgs(json::Value object) : CallArgs(json::to_compact(object)) {
  value_ = std::move(object);
}

Result<const json::Value*> CallArgs::parse(std::string_view cmd) const {
  if (!value_) {
    auto parsed = json::parse(text_);
    if (!parsed) return fail(args_error(cmd, parsed.error()));
    value_ = std::move(parsed).value();
  }
  if (!value_->is_object()) return fail(args_error(cmd, "expected an object"));
  return &*value_;
}

const json::Value& CallArgs::value() const {
  static const json::Value kNone = json::Object{};
  return value_ && value_->is_object() ? *value_ : kNone;
}

}  // namespace quillon::shell
