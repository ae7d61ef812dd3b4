#include "platform/fake/fake_desktop.h"

#include <algorithm>

namespace quillon::platform::fake {

namespace {
std::size_t copy_units(const std::u16string& text, std::span<char16_t> buffer) {
  if (buffer.empty()) return 0;
  const std::size_t n = std::min(text.size(), buffer.size() - 1);
  std::copy_n(text.begin(), n, buffer.begin());
  buffer[n] = 0;
  return n;
}
}  // namespace

std::vector<WindowHandle> FakeDesktop::top_level_windows() {
  std::lock_guard lock(mutex_);
  std::vector<WindowHandle> out;
  for (const auto& w : windows_) out.push_back(w.handle);
  return out;
}

bool FakeDesktop::is_visible(WindowHandle window) {
  std::lock_guard lock(mutex_);
  for (const auto& w : windows_) {
    if (w.handle == window) return w.visible;
  }
  return false;
}

std::size_t FakeDesktop::window_text(WindowHandle window, std::span<char16_t> buffer) {
  std::lock_guard lock(mutex_);
  for (const auto& w : windows_) {
    if (w.handle == window) return copy_units(w.caption, buffer);
  }
  return 0;
}

std::uint32_t FakeDesktop::process_id(WindowHandle window) {
  std::lock_guard lock(mutex_);
  for (const auto& w : windows_) {
    if (w.handle == window) return w.pid;
  }
  return 0;
}

std::optional<std::size_t> FakeDesktop::process_base_name(std::uint32_t pid,
                                                          std::span<char16_t> buffer) {
  std::lock_guard lock(mutex_);
  for (const auto& [p, name] : process_names_) {
    if (p == pid) return copy_units(name, buffer);
  }
  return std::nullopt;
}

WindowHandle FakeDesktop::foreground_window() {
  std::lock_guard lock(mutex_);
  return foreground_;
}

bool FakeDesktop::post_message(WindowHandle window, std::uint32_t msg, std::uint64_t wparam,
                               std::int64_t lparam) {
  std::lock_guard lock(mutex_);
  posted_.push_back({window, msg, wparam, lparam, std::chrono::steady_clock::now()});
  return true;
}

std::optional<Point> FakeDesktop::screen_to_client(WindowHandle window, Point screen) {
  std::lock_guard lock(mutex_);
  for (const auto& w : windows_) {
    if (w.handle == window)
      return Point{screen.x - w.client_origin.x, screen.y - w.client_origin.y};
  }
  return std::nullopt;
}

// Scan codes of the fake keyboard: the virtual-key code itself.
std::uint32_t FakeDesktop::map_virtual_key(std::uint32_t vk) {
  return vk;
}

void FakeDesktop::set_windows(std::vector<FakeWindow> windows) {
  std::lock_guard lock(mutex_);
  windows_ = std::move(windows);
}

void FakeDesktop::set_process_name(std::uint32_t pid, std::u16string name) {
  std::lock_guard lock(mutex_);
  process_names_.emplace_back(pid, std::move(name));
}

void FakeDesktop::set_foreground(WindowHandle window) {
  std::lock_guard lock(mutex_);
  foreground_ = window;
}

std::vector<PostedMessage> FakeDesktop::posted() const {
  std::lock_guard lock(mutex_);
  return posted_;
}

}  // namespace quillon::platform::fake
