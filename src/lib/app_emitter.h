#pragma once
// The engine's events, sent through the application to every listener of the page.

#include <string>
#include <string_view>
#include <utility>

#include "engine/emitter.h"
#include "shell/app_handle.h"

namespace quillon::lib {

// Holds the application weakly: the playback task and the hotkey thread live on after
// a stop, and a run asleep in a long Delay that kept the application would keep its
// own runtime, and with it its frame, for good. Events of an application that is gone
// reach nobody.
class AppEmitter final : public engine::Emitter {
 public:
  explicit AppEmitter(const shell::AppHandle& app) : app_(app.weak()) {}
  void emit(std::string_view event, std::string payload_json) override {
    if (auto app = app_.lock()) app->emit(event, std::move(payload_json));
  }

 private:
  shell::AppHandle::Weak app_;
};

}  // namespace quillon::lib
