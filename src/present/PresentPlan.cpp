/*
 * Resolves the mode asked for into a plan the monitor can carry out. An explicit request that
 * cannot be met becomes exact with a reason, while auto picks among exact, vsync and multiply and
 * gives none. The reasons are string literals, so the plan's view of them stays valid.
 */
#include "present/PresentPlan.h"

#include <cstdint>

#include "pc/DisplayClock.h"

namespace orvanth {

namespace {

constexpr std::uint32_t EMULATED_MILLIHERTZ = DisplayClock::REFRESH_MILLIHERTZ;

// As many whole copies of each picture as the monitor's highest rate can show.
int copiesUnder(std::uint32_t highestMillihertz) {
    // Division rounds down: a highest rate 2.9 times the emulated one gives 2 copies, and an
    // unknown rate of 0 gives 0.
    return static_cast<int>(highestMillihertz / EMULATED_MILLIHERTZ);
}

PresentPlan exact(std::string_view reason = {}) { return {PresentMode::Exact, 1, false, reason}; }

// Waits unconditionally, so callers check canWaitForVblank first.
PresentPlan vsync() { return {PresentMode::Vsync, 1, true, {}}; }

PresentPlan multiply(const DisplayFacts& display) {
    return {PresentMode::Multiply,
            copiesUnder(display.highestMillihertz()),
            display.canWaitForVblank,
            {}};
}

PresentPlan chooseAuto(const DisplayFacts& display) {
    if (!display.canWaitForVblank || display.refreshMillihertz == 0) {
        return exact();
    }
    if (display.variableRefresh()) {
        if (display.variableLowestMillihertz <= EMULATED_MILLIHERTZ &&
            EMULATED_MILLIHERTZ <= display.variableHighestMillihertz) {
            // The monitor refreshes when a picture comes; no tearing either,
            // since each present still waits for the scan-out under way.
            return {PresentMode::Exact, 1, true, {}};
        }
        // Reached when the emulated rate is outside the range. A range wholly below it gives 0
        // copies, and one topping out under twice the rate gives 1; both go on to vsync.
        if (copiesUnder(display.variableHighestMillihertz) >= 2) {
            return multiply(display);
        }
    }
    return vsync();
}

}  // namespace

PresentPlan choosePresentPlan(PresentMode asked, const DisplayFacts& display) {
    switch (asked) {
        case PresentMode::Auto:
            return chooseAuto(display);
        case PresentMode::Exact:
            return exact();
        case PresentMode::Vsync:
            if (!display.canWaitForVblank) {
                return exact("presents cannot wait for vertical blank here");
            }
            if (display.refreshMillihertz == 0) {
                return exact("the monitor's refresh rate is not known");
            }
            return vsync();
        case PresentMode::Multiply:
            // Needs no vertical blank to wait for, unlike vsync and host; multiply() passes on
            // whether the display can.
            if (copiesUnder(display.highestMillihertz()) < 2) {
                return exact(
                    display.highestMillihertz() == 0
                        ? "the monitor's refresh rate is not known"
                        : "the monitor cannot refresh at twice the emulated display's rate");
            }
            return multiply(display);
        case PresentMode::Host:
            if (!display.canWaitForVblank) {
                return exact("presents cannot wait for vertical blank here");
            }
            if (display.refreshMillihertz == 0) {
                return exact("the monitor's refresh rate is not known");
            }
            return {PresentMode::Host, 1, true, {}};
    }
    // Each named mode has returned by now; only a value outside the enumeration gets here.
    return exact();
}

}  // namespace orvanth
