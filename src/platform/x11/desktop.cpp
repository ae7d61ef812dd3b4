#include "platform/x11/components.h"

namespace quillon::platform::x11 {

namespace {
// Placeholder until the X11 window list lands: an empty desktop.
class EmptyDesktop final : public Desktop {
 public:
  std::vector<WindowHandle> top_level_windows() override { return {}; }
  bool is_visible(WindowHandle) override { return false; }
  std::size_t window_text(WindowHandle, std::span<char16_t>) override { return 0; }
  std::uint32_t process_id(WindowHandle) override { return 0; }
  std::optional<std::size_t> process_base_name(std::uint32_t, std::span<char16_t>) override {
    return std::nullopt;
  }
  WindowHandle foreground_window() override { return 0; }
  bool post_message(WindowHandle, std::uint32_t, std::uint64_t, std::int64_t) override {
    return false;
  }
  std::optional<Point> screen_to_client(WindowHandle, Point) override { return std::nullopt; }
  std::uint32_t map_virtual_key(std::uint32_t) override { return 0; }
};
}  // namespace

std::unique_ptr<Desktop> make_desktop() { return std::make_unique<EmptyDesktop>(); }

}  // namespace quillon::platform::x11
