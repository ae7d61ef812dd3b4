#pragma once
// Puts the shell together: plug-ins, managed state, the setup step and the command
// handler, then runs it with an application context.

#include <functional>
#include <memory>
#include <vector>

#include "base/result.h"
#include "shell/app_handle.h"
#include "shell/context.h"
#include "shell/invoke.h"
#include "shell/plugin.h"

namespace quillon::shell {

class Builder {
 public:
  using Setup = std::function<void(const AppHandle&)>;
  using InvokeHandler = std::function<bool(const AppHandle&, Invoke&)>;

  Builder() : app_(AppHandle::create()) {}

  Builder& plugin(Plugin p) {
    plugins_.push_back(std::move(p));
    return *this;
  }
  template <class T>
  Builder& manage(std::shared_ptr<T> value) {
    app_.manage(std::move(value));
    return *this;
  }
  Builder& setup(Setup fn) {
    setup_ = std::move(fn);
    return *this;
  }
  Builder& invoke_handler(InvokeHandler fn) {
    invoke_handler_ = std::move(fn);
    return *this;
  }
  // Lets a WebDriver session drive the window; only the test host turns it on.
  Builder& allow_automation(bool allowed) {
    automation_ = allowed;
    return *this;
  }

  // Opens the context's windows, runs the setup step before any call from a page is
  // delivered, and holds the calling thread in the main loop until the last window
  // closes. Defined by the windowing library.
  Result<void> run(const Context& context);

  const AppHandle& app() const { return app_; }
  const std::vector<Plugin>& plugins() const { return plugins_; }
  const Setup& setup_step() const { return setup_; }
  const InvokeHandler& handler() const { return invoke_handler_; }
  bool automation_allowed() const { return automation_; }

 private:
  AppHandle app_;
  std::vector<Plugin> plugins_;
  Setup setup_;
  InvokeHandler invoke_handler_;
  bool automation_ = false;
};

}  // namespace quillon::shell
