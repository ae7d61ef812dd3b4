#pragma once
// Runs a coroutine on a private context without letting any time pass: only what is
// ready now runs, timers that have expired included. A step that sleeps on a timer is
// left unfinished, so "it did not wait" is checked by its outcome, not by a clock.

#include <asio/awaitable.hpp>
#include <asio/co_spawn.hpp>
#include <asio/io_context.hpp>
#include <exception>
#include <optional>

namespace quillon::test {

// The result when the task ended without a wait, nullopt while it still waits.
template <class T>
std::optional<T> run_now(asio::awaitable<T> task) {
  asio::io_context context;
  std::optional<T> result;
  std::exception_ptr thrown;
  // A plain handler runs on the context itself, inside poll; use_future would hand the
  // result over on a thread of its own, later.
  asio::co_spawn(context, std::move(task), [&](std::exception_ptr e, T value) {
    thrown = e;
    if (!e) result.emplace(std::move(value));
  });
  while (context.poll() > 0) {
  }
  if (thrown) std::rethrow_exception(thrown);
  return result;
}

}  // namespace quillon::test
