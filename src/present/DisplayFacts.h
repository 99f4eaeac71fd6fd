#pragma once

#include <cstdint>

namespace orvanth {

// What the host knows of the monitor its window is on. A rate of 0 is not
// known.
struct DisplayFacts {
    // The monitor's refresh rate as its display mode gives it; for a
    // variable-rate monitor, its highest rate.
    std::uint32_t refreshMillihertz = 0;
    // Whether a present can wait for the monitor's vertical blank (a
    // renderer on a graphics processor can; a window's framebuffer cannot).
    bool canWaitForVblank = false;
    // The range of a variable refresh rate known to be active; 0 and 0 when
    // the monitor refreshes at a fixed rate or nothing is known of it.
    std::uint32_t variableLowestMillihertz = 0;
    std::uint32_t variableHighestMillihertz = 0;

    bool variableRefresh() const { return variableHighestMillihertz > 0; }
    // The highest rate the monitor can refresh at, as far as it is known.
    std::uint32_t highestMillihertz() const {
        return variableRefresh() ? variableHighestMillihertz : refreshMillihertz;
    }

    friend bool operator==(const DisplayFacts&, const DisplayFacts&) = default;
};

}  // namespace orvanth
