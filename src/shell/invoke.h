#pragma once
// One call from the page: the command's name, its arguments, and the reply through
// which it is answered once.

#include <functional>
#include <memory>
#include <string>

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

struct Invoke {
  std::string cmd;
  json::Value args;  // an object; an empty one when the page sent none
  Reply reply;
};

}  // namespace quillon::shell
