#pragma once
// Reading a window's caption and process the way the Windows calls bound them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/desktop.h"

namespace quillon::window {

// Captions are read into 512 UTF-16 units, so at most 511 reach the program.
inline constexpr std::size_t kCaptionUnits = 512;
// Process base names are read into 260 units.
inline constexpr std::size_t kProcessNameUnits = 260;

// The window's caption as text; empty when it has none or can't be read.
std::string window_caption(platform::WindowHandle window);

// The base name of the process's executable; empty when the process can't be opened
// or its name can't be read.
std::string process_name(std::uint32_t pid);

}  // namespace quillon::window
