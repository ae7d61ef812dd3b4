#pragma once
// Steps played by posting window messages to the target window, which need not have
// the focus; the system cursor and keyboard are left alone.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <functional>
#include <string_view>

#include "base/result.h"
#include "model/types.h"
#include "platform/desktop.h"

namespace quillon::window {

// Windows message codes and flags as posted.
inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmKeyUp = 0x0101;
inline constexpr std::uint32_t kWmChar = 0x0102;
inline constexpr std::uint32_t kWmMouseMove = 0x0200;
inline constexpr std::uint32_t kWmLButtonDown = 0x0201;
inline constexpr std::uint32_t kWmLButtonUp = 0x0202;
inline constexpr std::uint32_t kWmRButtonDown = 0x0204;
inline constexpr std::uint32_t kWmRButtonUp = 0x0205;
inline constexpr std::uint32_t kWmMButtonDown = 0x0207;
inline constexpr std::uint32_t kWmMButtonUp = 0x0208;
inline constexpr std::uint64_t kMkLButton = 0x0001;
inline constexpr std::uint64_t kMkRButton = 0x0002;
inline constexpr std::uint64_t kMkMButton = 0x0010;

// The random parts of humanization, supplied by the engine.
class Humanizer {
 public:
  virtual ~Humanizer() = default;
  virtual platform::Point click_jitter(std::int32_t x, std::int32_t y, std::uint32_t radius) = 0;
  virtual std::uint64_t delay_variance(std::uint64_t ms, std::uint32_t pct) = 0;
};

// lParam of a mouse message: client x in the low 16 bits, client y above them.
std::int64_t pack_point(platform::Point client);

// WM_MOUSEMOVE, then the button's down message, at the client position of screen
// (x, y). "Right" and "Middle" name those buttons; any other text the left one.
void post_mouse_down(platform::WindowHandle window, std::int32_t x, std::int32_t y,
                     std::string_view button);
// post_mouse_down, a blocking 30 ms sleep, then the button's up message.
void post_mouse_click(platform::WindowHandle window, std::int32_t x, std::int32_t y,
                      std::string_view button);

// Runs one step against window. Only a pixel wait can fail. Delays and pixel polls
// are timer waits; the short pauses between posted messages block the thread. A
// text asks stopped between its characters and ends early once it says so.
asio::awaitable<Result<void>> execute_step_background(const model::MacroStep& step,
                                                      const model::HumanizationSettings& h,
                                                      platform::WindowHandle window,
                                                      Humanizer& humanizer,
                                                      std::function<bool()> stopped = {});

}  // namespace quillon::window
