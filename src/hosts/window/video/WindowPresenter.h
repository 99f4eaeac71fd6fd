#pragma once

#include <cstdint>
#include <string_view>

#include "present/DisplayFacts.h"
#include "present/PresentMode.h"
#include "present/PresentPlan.h"
#include "present/PresentScheduler.h"

namespace orvanth {

class SdlDisplay;

// The present mode asked for, made into a plan for the monitor the window is
// on, again whenever that monitor or its mode changes; it sets whether the
// window's presents wait for vertical blank, and says once on standard
// error when a mode asked for cannot be had.
class WindowPresenter {
public:
    WindowPresenter(SdlDisplay& display, PresentMode asked) : display_(display), asked_(asked) {}

    // Looks at the monitor again; true when the plan changed.
    bool checkDisplay();

    const PresentPlan& plan() const { return scheduler_.plan(); }
    // The rate the PC's display runs at under this plan: the monitor's in
    // the host mode, the display clock's own otherwise.
    std::uint32_t displayMillihertz() const;
    PresentScheduler& scheduler() { return scheduler_; }

private:
    SdlDisplay& display_;
    PresentMode asked_;
    PresentScheduler scheduler_;
    DisplayFacts facts_;
    bool planned_ = false;
    std::string_view saidWhy_;
};

}  // namespace orvanth
