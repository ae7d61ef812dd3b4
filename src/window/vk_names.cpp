/*
 * Turns a key name into a Windows virtual-key code: single digits and letters are computed, longer
 * names are looked up in a fixed table.
 */
#include "window/vk_names.h"

#include <array>
#include <string>

#include "text/lower_case.h"

namespace quillon::window {

namespace {

struct Named {
  std::string_view name;
  std::uint32_t vk;
};

// Names must be lower case here, since the lookup compares them with the lower-cased input. Two
// spellings of one key share a code, as esc and escape do.
constexpr std::array kNamed{
    Named{"f1", 0x70},        Named{"f2", 0x71},     Named{"f3", 0x72},     Named{"f4", 0x73},
    Named{"f5", 0x74},        Named{"f6", 0x75},     Named{"f7", 0x76},     Named{"f8", 0x77},
    Named{"f9", 0x78},        Named{"f10", 0x79},    Named{"f11", 0x7A},    Named{"f12", 0x7B},
    Named{"up", 0x26},        Named{"down", 0x28},   Named{"left", 0x25},   Named{"right", 0x27},
    Named{"home", 0x24},      Named{"end", 0x23},    Named{"pageup", 0x21}, Named{"pagedown", 0x22},
    Named{"insert", 0x2D},    Named{"delete", 0x2E}, Named{"esc", 0x1B},    Named{"escape", 0x1B},
    Named{"tab", 0x09},       Named{"enter", 0x0D},  Named{"return", 0x0D}, Named{"space", 0x20},
    Named{"backspace", 0x08}, Named{"shift", 0x10},  Named{"ctrl", 0x11},   Named{"control", 0x11},
    Named{"alt", 0x12},
};

}  // namespace

std::optional<std::uint32_t> key_name_to_vk(std::string_view name) {
  const std::string lower = text::to_lower(name);
  // The size counts UTF-8 bytes, so a single character that is still non-ASCII after lower-casing
  // goes to the table and finds nothing. "7" gives 0x37 and "C" gives 0x43.
  if (lower.size() == 1) {
    const char c = lower[0];
    if (c >= '0' && c <= '9') return 0x30 + static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'z') return 0x41 + static_cast<std::uint32_t>(c - 'a');
    return std::nullopt;
  }
  for (const auto& n : kNamed) {
    if (n.name == lower) return n.vk;
  }
  return std::nullopt;
}

}  // namespace quillon::window
