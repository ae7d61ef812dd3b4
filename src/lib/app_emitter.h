#pragma once
// The engine's events, sent through the application to every listener of the page.

#include <string>
#include <string_view>
#include <utility>

#include "engine/emitter.h"
#include "shell/app_handle.h"

namespace quillon::lib {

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
