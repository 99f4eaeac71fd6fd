#include "pc/VgaDac.h"

#include "pc/DefaultPalette.h"

namespace orvanth {

void VgaDac::writeIndex(std::uint8_t index) {
    index_ = index;
    component_ = 0;
}

void VgaDac::writeData(std::uint8_t value) {
    PaletteEntry& entry = palette_[index_];
    const auto component = static_cast<std::uint8_t>(value & COMPONENT_MASK);
    switch (component_) {
        case 0:
            entry.red = component;
            break;
        case 1:
            entry.green = component;
            break;
        default:
            entry.blue = component;
            break;
    }
    if (++component_ == 3) {
        component_ = 0;
        index_ = static_cast<std::uint8_t>((index_ + 1) & 0xFF);
    }
}

// The BIOS writes all 256 entries from entry 0 through the data port, so the
// write index is back at entry 0, red, afterwards.
void VgaDac::loadDefaultPalette() {
    palette_ = defaultVgaPalette();
    index_ = 0;
    component_ = 0;
}

}  // namespace orvanth
