#pragma once
// One call from the page: the command's name, its arguments, and the reply through
// which it is answered once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "json/value.h"

namespace quillon::shell {

class Reply {
 public:
  // ok: the text is the result's compact JSON; otherwise it is the error text.
  using Sink = std::function<void(bool ok, std::string text)>;

  explicit Reply(Sink sink);
  // Answers with a result in compact JSON ("null" for none).
  void resolve(std::string json) const;
  // Answers with an error text.
  void reject(std::string error) const;
  // Whether an answer was given. Later answers are dropped.
  bool answered() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// The answer to a call whose arguments are no JSON object: "invalid args for command ",
// the command, ": " and the fault.
std::string args_error(std::string_view cmd, std::string_view fault);

// A call's arguments: the JSON text of an object, as the page sent it. It is parsed
// into a Value when first asked for, so that a command may read the text its own way.
class CallArgs {
 public:
  CallArgs() : CallArgs(std::string("{}")) {}
  explicit CallArgs(std::string text);
  // A text whose bytes `owner` keeps alive, such as the web view's copy of a call:
  // taken where it is, a large call is not copied once more.
  CallArgs(std::shared_ptr<const void> owner, std::string_view text)
      : owner_(std::move(owner)), text_(text) {}
  // Arguments made in the program, parsed already.
  CallArgs(json::Value object);  // NOLINT

  std::string_view text() const { return text_; }
  // The arguments as a Value, or args_error() for a text that is no JSON object.
  Result<const json::Value*> parse(std::string_view cmd) const;
  // After a parse() that succeeded, the object; an empty one before or after a failure.
  const json::Value& value() const;
  const json::Value* find(std::string_view key) const { return value().find(key); }

 private:
  std::shared_ptr<const void> owner_;  // holds the bytes of text_
  std::string_view text_;
  mutable std::optional<json::Value> value_;
};

struct Invoke {
  std::string cmd;
  CallArgs args;  // "{}" when the page sent none
  Reply reply;
};

}  // namespace quillon::shell
