#pragma once
// Calls the dispatcher the way the shell does and waits for the answer.

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "lib/invoke_handler.h"

namespace quillon::test {

struct Answer {
  bool handled = false;
  bool ok = false;
  std::string text;  // the JSON result, or the error text
};

inline Answer call(const shell::AppHandle& app, std::string cmd, shell::CallArgs args) {
  auto promise = std::make_shared<std::promise<std::pair<bool, std::string>>>();
  auto future = promise->get_future();
  shell::Invoke invoke{std::move(cmd), std::move(args),
                       shell::Reply([promise](bool ok, std::string text) {
                         promise->set_value({ok, std::move(text)});
                       })};
  Answer a;
  a.handled = lib::invoke_handler(app, invoke);
  if (!a.handled) return a;
  if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    a.text = "no answer";
    return a;
  }
  auto [ok, text] = future.get();
  a.ok = ok;
  a.text = std::move(text);
  return a;
}

inline Answer call(const shell::AppHandle& app, std::string cmd,
                   json::Value args = json::Object{}) {
  return call(app, std::move(cmd), shell::CallArgs(std::move(args)));
}

// The arguments as the text the page sends.
inline Answer call_text(const shell::AppHandle& app, std::string cmd, std::string args) {
  return call(app, std::move(cmd), shell::CallArgs(std::move(args)));
}

}  // namespace quillon::test
