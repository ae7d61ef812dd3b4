#include "platform/fake/fake_input.h"

namespace quillon::platform::fake {

class FakeInputHandle final : public Input {
 public:
  explicit FakeInputHandle(FakeInput& owner) : owner_(owner) {}

  Result<void> move_mouse(std::int32_t x, std::int32_t y) override {
    InputCall c;
    c.kind = InputCall::Kind::Move;
    c.point = {x, y};
    return submit(std::move(c));
  }
  Result<void> button(Button button, Direction direction) override {
    InputCall c;
    c.kind = InputCall::Kind::Button;
    c.button = button;
    c.direction = direction;
    return submit(std::move(c));
  }
  Result<void> scroll(std::int32_t length, Axis axis) override {
    InputCall c;
    c.kind = InputCall::Kind::Scroll;
    c.length = length;
    c.axis = axis;
    return submit(std::move(c));
  }
  Result<void> key(Key key, Direction direction) override {
    InputCall c;
    c.kind = InputCall::Kind::Key;
    c.key = key;
    c.direction = direction;
    return submit(std::move(c));
  }
  Result<void> text(std::string_view utf8) override {
    InputCall c;
    c.kind = InputCall::Kind::Text;
    c.text = std::string(utf8);
    return submit(std::move(c));
  }
  Result<Point> location() override {
    std::lock_guard lock(owner_.mutex_);
    if (!owner_.location_failure_.empty()) return fail(owner_.location_failure_);
    return owner_.pointer_;
  }

 private:
  Result<void> submit(InputCall call) {
    {
      std::lock_guard lock(owner_.mutex_);
      if (!owner_.failure_.empty()) {
        if (owner_.failure_after_ == 0) return fail(owner_.failure_);
        --owner_.failure_after_;
      }
    }
    owner_.record(std::move(call));
    return {};
  }
  FakeInput& owner_;
};

Result<std::unique_ptr<Input>> FakeInput::new_handle() {
  return std::unique_ptr<Input>(std::make_unique<FakeInputHandle>(*this));
}

void FakeInput::record(InputCall call) {
  std::lock_guard lock(mutex_);
  call.at = std::chrono::steady_clock::now();
  if (call.kind == InputCall::Kind::Move) pointer_ = call.point;
  calls_.push_back(std::move(call));
}

std::vector<InputCall> FakeInput::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

Point FakeInput::pointer() const {
  std::lock_guard lock(mutex_);
  return pointer_;
}

void FakeInput::set_pointer(Point p) {
  std::lock_guard lock(mutex_);
  pointer_ = p;
}

void FakeInput::set_failure(std::string text, std::size_t after) {
  std::lock_guard lock(mutex_);
  failure_ = std::move(text);
  failure_after_ = after;
}

void FakeInput::set_location_failure(std::string text) {
  std::lock_guard lock(mutex_);
  location_failure_ = std::move(text);
}

}  // namespace quillon::platform::fake
