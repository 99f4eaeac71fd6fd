#pragma once

#include <array>
#include <cstdint>

#include "pc/PaletteEntry.h"

namespace orvanth {

// The VGA's colour look-up table (DAC) as the program writes it: 256 entries
// of three 6-bit components, written through an index port and a data port.
class VgaDac {
public:
    // Port 0x3C8: the next data byte goes to the red component of this entry.
    void writeIndex(std::uint8_t index);
    // Port 0x3C9: stores red, green and blue in turn (the top two bits of each
    // byte are ignored); after blue the index moves to the next entry, from
    // 255 round to 0.
    void writeData(std::uint8_t value);
    // What the BIOS loads when it enters the 256-colour mode.
    void loadDefaultPalette();

    const std::array<PaletteEntry, 256>& palette() const { return palette_; }

private:
    static constexpr std::uint8_t COMPONENT_MASK = 0x3F;

    std::array<PaletteEntry, 256> palette_{};
    std::uint8_t index_ = 0;
    int component_ = 0;  // 0 red, 1 green, 2 blue
};

}  // namespace orvanth
