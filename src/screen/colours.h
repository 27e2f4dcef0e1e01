// The 16 PC text colours by name, and the attribute byte they make.
#pragma once

#include <cstdint>

namespace cltutor::colour {

inline constexpr std::uint8_t Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5,
                              Brown = 6, LightGrey = 7, DarkGrey = 8, LightBlue = 9,
                              LightGreen = 10, LightCyan = 11, LightRed = 12,
                              LightMagenta = 13, Yellow = 14, White = 15;

// Background * 16 + foreground.
constexpr std::uint8_t Attribute(std::uint8_t fore, std::uint8_t back) {
  return static_cast<std::uint8_t>(back * 16 + fore);
}

}  // namespace cltutor::colour
