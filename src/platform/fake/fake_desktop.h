#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quillon::platform::fake {

struct FakeWindow {
  WindowHandle handle = 0;
  std::u16string caption = {};
  std::uint32_t pid = 0;
  bool visible = true;
  Point client_origin = {};  // screen position of the client area's top-left corner
};

struct PostedMessage {
  WindowHandle window = 0;
  std::uint32_t msg = 0;
  std::uint64_t wparam = 0;
  std::int64_t lparam = 0;
  std::chrono::steady_clock::time_point at;
};

class FakeDesktop final : public Desktop {
 public:
  std::vector<WindowHandle> top_level_windows() override;
  bool is_visible(WindowHandle window) override;
  std::size_t window_text(WindowHandle window, std::span<char16_t> buffer) override;
  std::uint32_t process_id(WindowHandle window) override;
  std::optional<std::size_t> process_base_name(std::uint32_t pid,
                                               std::span<char16_t> buffer) override;
  WindowHandle foreground_window() override;
  bool post_message(WindowHandle window, std::uint32_t msg, std::uint64_t wparam,
                    std::int64_t lparam) override;
  std::optional<Point> screen_to_client(WindowHandle window, Point screen) override;
  std::uint32_t map_virtual_key(std::uint32_t vk) override;

  // Arranging the desktop. Windows are kept top first.
  void set_windows(std::vector<FakeWindow> windows);
  void set_process_name(std::uint32_t pid, std::u16string name);
  void set_foreground(WindowHandle window);
  std::vector<PostedMessage> posted() const;

 private:
  mutable std::mutex mutex_;
  std::vector<FakeWindow> windows_;
  std::vector<std::pair<std::uint32_t, std::u16string>> process_names_;
  WindowHandle foreground_ = 0;
  std::vector<PostedMessage> posted_;
};

}  // namespace quillon::platform::fake
