/*
 * Reads one screen pixel as colour text and compares it with an expected colour. pixel_matches
 * goes through get_pixel_color and parses its text again, so both report the same capture errors.
 */
#include "screen/pixel.h"

#include <cstdlib>

#include "platform/backend.h"
#include "screen/color.h"

namespace quillon::screen {

Result<std::string> get_pixel_color(std::int32_t x, std::int32_t y) {
  auto& screens = platform::backend().screens();
  auto displays = screens.displays();
  if (!displays) return std::move(displays).take_error();
  if (displays->empty()) return fail("No screen found");
  // The coordinates refer to the first display in the list; other displays are not consulted.
  auto image = screens.capture(displays->front(), x, y, 1, 1);
  if (!image) return std::move(image).take_error();
  if (image->rgba.size() < 4) return fail("Empty capture");
  return format_hex_color({image->rgba[0], image->rgba[1], image->rgba[2]});
}

Result<bool> pixel_matches(std::int32_t x, std::int32_t y, std::string_view expected,
                           std::uint8_t tolerance) {
  auto captured = get_pixel_color(x, y);
  if (!captured) return std::move(captured).take_error();
  auto actual = parse_hex_color(*captured);
  if (!actual) return std::move(actual).take_error();
  // The expected text is parsed after the capture, so a capture error is reported first when both
  // fail.
  auto wanted = parse_hex_color(expected);
  if (!wanted) return std::move(wanted).take_error();
  const auto within = [&](std::uint8_t a, std::uint8_t b) {
    // Widening to int keeps the difference signed. The bound is inclusive: 250 against 255 passes
    // with a tolerance of 5 and fails with 4.
    return std::abs(int{a} - int{b}) <= int{tolerance};
  };
  return within(actual->red, wanted->red) && within(actual->green, wanted->green) &&
         within(actual->blue, wanted->blue);
}

}  // namespace quillon::screen
