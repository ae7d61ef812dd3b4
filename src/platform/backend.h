#pragma once
// The platform backend, chosen once at start-up (x11 in the program, fake in tests).
// It is the program's only global state.

#include <filesystem>
#include <memory>
#include <optional>

#include "base/result.h"
#include "platform/desktop.h"
#include "platform/hook.h"
#include "platform/hotkeys.h"
#include "platform/input.h"
#include "platform/screens.h"

namespace quillon::platform {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Desktop& desktop() = 0;
  virtual Screens& screens() = 0;
  virtual Result<std::unique_ptr<Input>> new_input() = 0;
  virtual std::unique_ptr<HookListener> new_hook_listener() = 0;
  // To be called on the thread that will own the registrations.
  virtual std::unique_ptr<HotkeyQueue> new_hotkey_queue() = 0;
  // The local application-data folder; nullopt when it can't be found.
  virtual std::optional<std::filesystem::path> local_app_data() = 0;
  // Undoes what the backend changed on the desktop for its own use (keys bound for
  // typing); for the end of the program, which doesn't destroy the backend.
  virtual void give_back_keys() {}
};

// Installs the backend; called once before anything else uses the platform. Returns
// the one it replaces, so that a test can put it back.
std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> backend);
Backend& backend();

}  // namespace quillon::platform
