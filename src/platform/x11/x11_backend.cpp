#include "platform/x11/x11_backend.h"

#include <cstdlib>

#include "platform/x11/components.h"

namespace quillon::platform::x11 {

namespace {

class X11Backend final : public Backend {
 public:
  X11Backend() : desktop_(make_desktop()), screens_(make_screens()) {}
  Desktop& desktop() override { return *desktop_; }
  Screens& screens() override { return *screens_; }
  Result<std::unique_ptr<Input>> new_input() override { return make_input(); }
  std::unique_ptr<HookListener> new_hook_listener() override { return make_hook_listener(); }
  std::unique_ptr<HotkeyQueue> new_hotkey_queue() override { return make_hotkey_queue(); }

  // The Linux place of the local application-data folder.
  std::optional<std::filesystem::path> local_app_data() override {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
      return std::filesystem::path(xdg);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
      return std::filesystem::path(home) / ".local" / "share";
    }
    return std::nullopt;
  }

 private:
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Screens> screens_;
};

}  // namespace

std::unique_ptr<Backend> make_backend() {
  return std::make_unique<X11Backend>();
}

}  // namespace quillon::platform::x11
