#pragma once
// Steps played as system-wide synthetic input: they go to whatever has the focus.

#include <asio/awaitable.hpp>
#include <functional>

#include "base/result.h"
#include "model/types.h"
#include "platform/input.h"

namespace quillon::engine {

// Runs one step through a fresh input handle. Suspends only on timer waits (curved
// paths, delays, pixel and image waits). The first input error ends the step with
// its text. A step made of many events (a curved path, a scroll, a text) asks
// stopped between them and ends early, with success, once it says so.
asio::awaitable<Result<void>> execute_step_foreground(const model::MacroStep& step,
                                                      const model::HumanizationSettings& h,
                                                      std::function<bool()> stopped = {});

// The pointer position through the handle; (0, 0) when it can't be read.
platform::Point cursor_position_from(platform::Input& input);

// An input result as a step result: success, or the error's text.
template <class T>
Result<void> input_error_text(const Result<T>& result) {
  if (result.ok()) return {};
  return fail(result.error());
}

}  // namespace quillon::engine
