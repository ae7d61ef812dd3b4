/*
 * Ties the X11 components into one Backend by passing the same ConnectionOwner to each of them.
 * make_backend creates the owner, uses a lease to reclaim keys left by dead runs, and then hands
 * the owner over. The desktop and screens live as long as the backend, while inputs, listeners and
 * queues are made anew on each request.
 */
#include "platform/x11/x11_backend.h"

#include <cstdlib>

#include "platform/x11/components.h"
#include "platform/x11/spare_key_record.h"

namespace quillon::platform::x11 {

namespace {

class X11Backend final : public Backend {
 public:
  // The makers take the member owner_, since the parameter has been moved from by then.
  explicit X11Backend(std::shared_ptr<ConnectionOwner> owner)
      : owner_(std::move(owner)), desktop_(make_desktop(owner_)), screens_(make_screens(owner_)) {}
  Desktop& desktop() override { return *desktop_; }
  Screens& screens() override { return *screens_; }
  Result<std::unique_ptr<Input>> new_input() override { return make_input(owner_); }
  std::unique_ptr<HookListener> new_hook_listener() override { return make_hook_listener(owner_); }
  std::unique_ptr<HotkeyQueue> new_hotkey_queue() override { return make_hotkey_queue(owner_); }
  void give_back_keys() override { owner_->give_back_keys(); }

  // The Linux place of the local application-data folder.
  std::optional<std::filesystem::path> local_app_data() override {
    // A variable that is set but empty is treated as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
      return std::filesystem::path(xdg);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
      return std::filesystem::path(home) / ".local" / "share";
    }
    return std::nullopt;
  }

 private:
  // Must stay declared before desktop_ and screens_: members are initialised in declaration order,
  // and both are built from it.
  std::shared_ptr<ConnectionOwner> owner_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Screens> screens_;
};

}  // namespace

std::unique_ptr<Backend> make_backend() {
  const char* name = std::getenv("DISPLAY");
  auto owner = std::make_shared<ConnectionOwner>(name != nullptr ? name : "");
  // A run that was killed couldn't give its keys back.
  if (auto c = owner->lease()) reclaim_dead_spare_keys(*c);
  // Without a lease the reclaiming is skipped, but a backend is still returned.
  return std::make_unique<X11Backend>(std::move(owner));
}

}  // namespace quillon::platform::x11
