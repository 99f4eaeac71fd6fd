#pragma once

#include <string_view>

#include "present/DisplayFacts.h"
#include "present/PresentMode.h"

namespace orvanth {

// How the window presents on the monitor it is on: the mode asked for,
// resolved against what is known of the monitor.
struct PresentPlan {
    PresentMode mode = PresentMode::Exact;  // never Auto
    // How often each picture is presented: N for multiply, 1 otherwise.
    int copies = 1;
    // Whether presents wait for the monitor's vertical blank.
    bool waitForVblank = false;
    // Why the mode asked for could not be had and exact is used instead;
    // empty when it could (and always for auto).
    std::string_view fallbackReason;

    friend bool operator==(const PresentPlan&, const PresentPlan&) = default;
};

// The plan for mode `asked` on a monitor with these facts.
//
// Auto: exact where no present can wait for vertical blank or the monitor's
// rate is not known; on a variable-rate monitor, exact when its range
// reaches down to the emulated display's rate (the monitor then follows each
// picture), multiply by the most copies that fit under its highest rate when
// the range lies above it; vsync on a fixed-rate monitor. Host is never
// chosen by itself, since it changes the flight's pace.
PresentPlan choosePresentPlan(PresentMode asked, const DisplayFacts& display);

}  // namespace orvanth
