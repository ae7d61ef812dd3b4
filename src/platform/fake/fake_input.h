#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/input.h"

namespace quillon::platform::fake {

// One synthetic input call as the program made it.
struct InputCall {
  enum class Kind { Move, Button, Scroll, Key, Text };
  Kind kind = Kind::Move;
  Point point;                   // Move
  Button button = Button::Left;  // Button
  Direction direction = Direction::Click;
  std::int32_t length = 0;  // Scroll
  Axis axis = Axis::Vertical;
  Key key;           // Key
  std::string text;  // Text
  std::chrono::steady_clock::time_point at;
};

// Hands out input handles that all write to one log and share one pointer.
class FakeInput {
 public:
  Result<std::unique_ptr<Input>> new_handle();
  std::vector<InputCall> calls() const;
  Point pointer() const;
  void set_pointer(Point p);
  // Makes every call after the next `after` ones fail with this text (empty:
  // succeed again).
  void set_failure(std::string text, std::size_t after = 0);
  // Makes location() fail with this text (empty: succeed again).
  void set_location_failure(std::string text);

 private:
  friend class FakeInputHandle;
  void record(InputCall call);
  mutable std::mutex mutex_;
  std::vector<InputCall> calls_;
  Point pointer_;
  std::string failure_;
  std::size_t failure_after_ = 0;
  std::string location_failure_;
};

}  // namespace quillon::platform::fake
