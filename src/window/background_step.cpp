/*
 * Plays one macro step by turning it into window messages posted to a single window. Screen
 * coordinates are converted to the window's client area and packed into an lParam, key names
 * become virtual-key codes, and the messages leave through one post helper. Delays and pixel polls
 * post nothing and suspend the coroutine instead. A step with nothing to post, such as a press of
 * an unknown key name, still succeeds.
 */
#include "window/background_step.h"

#include <chrono>
#include <thread>
#include <variant>

#include "base/utf8.h"
#include "platform/backend.h"
#include "waits/waits.h"
#include "window/vk_names.h"

namespace quillon::window {

namespace {

using platform::Point;
using platform::WindowHandle;

// flag is the wParam of the down message and says which button is held; the up message is posted
// with 0, since the button is no longer down.
struct ButtonMessages {
  std::uint32_t down;
  std::uint32_t up;
  std::uint64_t flag;
};

ButtonMessages messages_of(std::string_view button) {
  if (button == "Right") return {kWmRButtonDown, kWmRButtonUp, kMkRButton};
  if (button == "Middle") return {kWmMButtonDown, kWmMButtonUp, kMkMButton};
  return {kWmLButtonDown, kWmLButtonUp, kMkLButton};
}

void sleep_ms(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The lParam of screen (x, y) in the window's client area. A failed conversion
// leaves the point as it was, as ScreenToClient leaves its argument.
std::int64_t client_lparam(WindowHandle window, std::int32_t x, std::int32_t y) {
  auto& desktop = platform::backend().desktop();
  const Point client = desktop.screen_to_client(window, {x, y}).value_or(Point{x, y});
  return pack_point(client);
}

void post(WindowHandle window, std::uint32_t msg, std::uint64_t wparam, std::int64_t lparam) {
  platform::backend().desktop().post_message(window, msg, wparam, lparam);
}

// The low 16 bits hold a repeat count of 1 and the scan code starts at bit 16; a release also sets
// bits 30 and 31 (the key was down, the key is going up). Scan code 0x1E gives 0x001E0001 for a
// press and 0xC01E0001 for a release. Widening from an unsigned 32-bit value keeps the release
// positive.
std::int64_t key_lparam(std::uint32_t vk, bool up) {
  const std::uint32_t scan = platform::backend().desktop().map_virtual_key(vk);
  const std::uint32_t low = up ? 0xC0000001U : 1U;
  return static_cast<std::int64_t>(static_cast<std::uint32_t>(scan * 65536U + low));
}

void post_key(WindowHandle window, std::uint32_t vk, bool up) {
  post(window, up ? kWmKeyUp : kWmKeyDown, vk, key_lparam(vk, up));
}

}  // namespace

std::int64_t pack_point(Point client) {
  // Masking x stops a negative one from spilling into y: (-1, 5) packs to 0x0005FFFF, and (10, 20)
  // to 0x0014000A.
  const std::uint32_t packed = static_cast<std::uint32_t>(client.y) * 65536U +
                               (static_cast<std::uint32_t>(client.x) & 0xFFFFU);
  return static_cast<std::int64_t>(packed);
}

void post_mouse_down(WindowHandle window, std::int32_t x, std::int32_t y, std::string_view button) {
  const std::int64_t lparam = client_lparam(window, x, y);
  const ButtonMessages m = messages_of(button);
  // The move goes first, so that the window hears of the new position before the press.
  post(window, kWmMouseMove, 0, lparam);
  post(window, m.down, m.flag, lparam);
}

void post_mouse_click(WindowHandle window, std::int32_t x, std::int32_t y,
                      std::string_view button) {
  const std::int64_t lparam = client_lparam(window, x, y);
  const ButtonMessages m = messages_of(button);
  post(window, kWmMouseMove, 0, lparam);
  post(window, m.down, m.flag, lparam);
  sleep_ms(30);
  post(window, m.up, 0, lparam);
}

// The awaitable starts only when awaited, and a pixel wait keeps referring to the step's color, so
// the arguments taken by reference must live until the coroutine ends.
asio::awaitable<Result<void>> execute_step_background(const model::MacroStep& step,
                                                      const model::HumanizationSettings& h,
                                                      WindowHandle window, Humanizer& humanizer,
                                                      std::function<bool()> stopped) {
  using namespace model;
  const ActionType& a = step.action;
  if (const auto* s = std::get_if<MouseMove>(&a)) {
    post(window, kWmMouseMove, 0, client_lparam(window, s->x, s->y));
  } else if (const auto* s = std::get_if<MouseClick>(&a)) {
    Point at{s->x, s->y};
    // Jitter is applied in screen coordinates, before the conversion to client ones, and only to
    // full clicks; separate down and up steps use their exact position.
    if (h.enabled) at = humanizer.click_jitter(s->x, s->y, h.click_jitter_px);
    post_mouse_click(window, at.x, at.y, mouse_button_name(s->button));
  } else if (const auto* s = std::get_if<MouseDown>(&a)) {
    post_mouse_down(window, s->x, s->y, mouse_button_name(s->button));
  } else if (const auto* s = std::get_if<MouseUp>(&a)) {
    post(window, messages_of(mouse_button_name(s->button)).up, 0,
         client_lparam(window, s->x, s->y));
  } else if (const auto* s = std::get_if<KeyPress>(&a)) {
    if (auto vk = key_name_to_vk(s->key)) {
      post_key(window, *vk, false);
      sleep_ms(20);
      post_key(window, *vk, true);
    }
  } else if (const auto* s = std::get_if<KeyDown>(&a)) {
    if (auto vk = key_name_to_vk(s->key)) post_key(window, *vk, false);
  } else if (const auto* s = std::get_if<KeyUp>(&a)) {
    if (auto vk = key_name_to_vk(s->key)) post_key(window, *vk, true);
  } else if (const auto* s = std::get_if<TypeText>(&a)) {
    for (char32_t c : utf8_scalars(s->text)) {
      // An empty stopped is skipped, so with the default argument the whole text is posted.
      if (stopped && stopped()) break;
      post(window, kWmChar, static_cast<std::uint64_t>(c), 1);
      sleep_ms(15);
    }
  } else if (const auto* s = std::get_if<Delay>(&a)) {
    const std::uint64_t ms =
        h.enabled ? humanizer.delay_variance(s->ms, h.delay_variance_pct) : s->ms;
    co_await waits::wait_ms(ms);
  } else if (const auto* s = std::get_if<WaitForPixel>(&a)) {
    co_return co_await waits::wait_for_pixel(s->x, s->y, s->color, s->timeout_ms);
  }
  // Scroll, WaitForImage and the loop ends post nothing.
  co_return Result<void>{};
}

}  // namespace quillon::window
