/*
 * Keeps the present plan in step with the display. checkDisplay() reads the display's facts,
 * chooses a plan, applies its vblank setting and hands the result to the scheduler, from which
 * plan() and displayMillihertz() read it back.
 */
#include "hosts/window/video/WindowPresenter.h"

#include <cstdio>
#include <string>

#include "hosts/window/video/SdlDisplay.h"
#include "pc/DisplayClock.h"

namespace orvanth {

bool WindowPresenter::checkDisplay() {
    DisplayFacts facts = display_.displayFacts();
    if (planned_ && facts == facts_) {
        return false;
    }
    // Kept as the display gave them, without the correction below, so a refused wait is not tried
    // again until the facts change.
    facts_ = facts;
    PresentPlan plan = choosePresentPlan(asked_, facts);
    if (!display_.setWaitForVblank(plan.waitForVblank)) {
        // The renderer would not wait after all: plan as for a framebuffer.
        facts.canWaitForVblank = false;
        plan = choosePresentPlan(asked_, facts);
        display_.setWaitForVblank(plan.waitForVblank);
    }
    if (!plan.fallbackReason.empty() && plan.fallbackReason != saidWhy_) {
        std::fprintf(stderr, "orvanth: --present %s: %s; presenting exact\n",
                     std::string(presentModeName(asked_)).c_str(),
                     std::string(plan.fallbackReason).c_str());
    }
    // Stored even when empty, so a reason that goes away and returns is reported again.
    saidWhy_ = plan.fallbackReason;
    // Compared before setPlan() replaces the old plan.
    const bool changed = !planned_ || !(plan == scheduler_.plan());
    scheduler_.setPlan(plan, facts.refreshMillihertz);
    planned_ = true;
    return changed;
}

std::uint32_t WindowPresenter::displayMillihertz() const {
    // The host mode is planned only where the monitor's rate is known.
    if (plan().mode == PresentMode::Host && facts_.refreshMillihertz > 0) {
        return facts_.refreshMillihertz;
    }
    return static_cast<std::uint32_t>(DisplayClock::REFRESH_MILLIHERTZ);
}

}  // namespace orvanth
