#pragma once

#include "engine/emitter.h"
#include "shell/app_handle.h"

namespace quillon::lib {

// The engine's events, delivered through the application to every listener.
class AppEmitter final : public engine::Emitter {
 public:
  explicit AppEmitter(shell::AppHandle app) : app_(std::move(app)) {}
  void emit(std::string_view event, std::string payload_json) override {
    app_.emit(event, std::move(payload_json));
  }

 private:
  shell::AppHandle app_;
};

}  // namespace quillon::lib
