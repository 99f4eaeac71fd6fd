#pragma once

#include <cstdint>

namespace orvanth {

// BIOS scan codes of the keys the program and its tools talk about. An
// extended key reaches the program as NUL followed by one of these.
constexpr std::uint8_t SCAN_UP = 72;
constexpr std::uint8_t SCAN_LEFT = 75;
constexpr std::uint8_t SCAN_RIGHT = 77;
constexpr std::uint8_t SCAN_DOWN = 80;
constexpr std::uint8_t SCAN_F1 = 59;

}  // namespace orvanth
