#pragma once
// An in-memory desktop for tests. Tests reach each part directly to arrange windows,
// pixels and hook events, and to read what the program posted or typed.

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/backend.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_hooks.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_screens.h"

namespace quillon::platform::fake {

class FakeBackend final : public Backend {
 public:
  Desktop& desktop() override { return desktop_; }
  Screens& screens() override { return screens_; }
  Result<std::unique_ptr<Input>> new_input() override { return input_.new_handle(); }
  std::unique_ptr<HookListener> new_hook_listener() override { return hooks_.new_listener(); }
  std::unique_ptr<HotkeyQueue> new_hotkey_queue() override { return hotkeys_.new_queue(); }
  std::optional<std::filesystem::path> local_app_data() override { return app_data; }

  FakeDesktop& fake_desktop() { return desktop_; }
  FakeScreens& fake_screens() { return screens_; }
  FakeInput& fake_input() { return input_; }
  FakeHooks& fake_hooks() { return hooks_; }
  FakeHotkeys& fake_hotkeys() { return hotkeys_; }

  std::optional<std::filesystem::path> app_data;

 private:
  FakeDesktop desktop_;
  FakeScreens screens_;
  FakeInput input_;
  FakeHooks hooks_;
  FakeHotkeys hotkeys_;
};

// Installs a new fake backend and returns it (owned by the platform layer).
FakeBackend& install_fake_backend();

}  // namespace quillon::platform::fake
