#pragma once
// Top-level windows, shaped like the Windows calls the engine's algorithms are
// written against: handles, Z order, captions in UTF-16 units, posted messages with
// their Windows codes, virtual-key codes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillon::platform {

// 0 is no window.
using WindowHandle = std::uint64_t;

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const Point&) const = default;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Top-level windows in Z order, top first.
  virtual std::vector<WindowHandle> top_level_windows() = 0;
  virtual bool is_visible(WindowHandle window) = 0;
  // Copies the caption into buffer, at most buffer.size() - 1 units followed by a 0,
  // and returns the number of units copied (0 for none or on failure).
  virtual std::size_t window_text(WindowHandle window, std::span<char16_t> buffer) = 0;
  // The id of the window's process on this machine; 0 when unknown, also for a
  // window whose client runs on another host.
  virtual std::uint32_t process_id(WindowHandle window) = 0;
  // The base name of the process's executable into buffer (at most buffer.size() - 1
  // units); nullopt when the process can't be opened, else the number of units copied.
  virtual std::optional<std::size_t> process_base_name(std::uint32_t pid,
                                                       std::span<char16_t> buffer) = 0;
  virtual WindowHandle foreground_window() = 0;

  // Posts a window message (Windows codes, wparam and lparam as Windows packs them).
  virtual bool post_message(WindowHandle window, std::uint32_t msg, std::uint64_t wparam,
                            std::int64_t lparam) = 0;
  virtual std::optional<Point> screen_to_client(WindowHandle window, Point screen) = 0;
  // MAPVK_VK_TO_VSC's place: the backend's scan code of a virtual key, 0 when none.
  virtual std::uint32_t map_virtual_key(std::uint32_t vk) = 0;
};

}  // namespace quillon::platform
