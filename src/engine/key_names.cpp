#include "engine/key_names.h"

#include <array>
#include <string>

#include "text/lower_case.h"

namespace quillon::engine {

namespace {

struct Named {
  std::string_view name;
  std::uint32_t vk;
};

constexpr std::array kNamed{
    Named{"f1", 0x70},       Named{"f2", 0x71},        Named{"f3", 0x72},
    Named{"f4", 0x73},       Named{"f5", 0x74},        Named{"f6", 0x75},
    Named{"f7", 0x76},       Named{"f8", 0x77},        Named{"f9", 0x78},
    Named{"f10", 0x79},      Named{"f11", 0x7A},       Named{"f12", 0x7B},
    Named{"up", 0x26},       Named{"down", 0x28},      Named{"left", 0x25},
    Named{"right", 0x27},    Named{"esc", 0x1B},       Named{"escape", 0x1B},
    Named{"tab", 0x09},      Named{"alt", 0x12},       Named{"ctrl", 0x11},
    Named{"control", 0x11},  Named{"shift", 0x10},     Named{"space", 0x20},
    Named{"enter", 0x0D},    Named{"return", 0x0D},    Named{"home", 0x24},
    Named{"end", 0x23},      Named{"delete", 0x2E},    Named{"pageup", 0x21},
    Named{"pagedown", 0x22}, Named{"backspace", 0x08},
};

}  // namespace

platform::Key parse_key_name(std::string_view name) {
  const std::string lower = text::to_lower(name);
  if (lower.size() == 1) return platform::CharKey{static_cast<unsigned char>(lower[0])};
  for (const auto& n : kNamed) {
    if (n.name == lower) return platform::VirtualKey{n.vk};
  }
  return platform::CharKey{U' '};
}

}  // namespace quillon::engine
