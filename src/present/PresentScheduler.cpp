#include "present/PresentScheduler.h"

#include <algorithm>

#include "pc/DisplayClock.h"

namespace orvanth {

namespace {

// How late a wake-up may come, counted when a present waits for a picture
// still to be drawn.
constexpr std::uint64_t LATE_WAKE_NS = 500'000;
// One emulated refresh, rounded up.
constexpr std::uint64_t EMULATED_PERIOD_NS =
    DisplayClock::NANOSECOND_MILLIHERTZ / DisplayClock::REFRESH_MILLIHERTZ + 1;

constexpr std::uint64_t periodOf(std::uint32_t millihertz) {
    return millihertz == 0 ? 0 : DisplayClock::NANOSECOND_MILLIHERTZ / millihertz;
}

}  // namespace

void PresentScheduler::setPlan(const PresentPlan& plan, std::uint32_t refreshMillihertz) {
    const bool changed = !(plan == plan_);
    plan_ = plan;
    vblanks_.setPeriod(periodOf(refreshMillihertz));
    if (changed && presentAtNs_ != NEVER) {
        presentAtNs_ = 0;
        copiesMade_ = std::max(copiesMade_, plan_.copies - 1);
    }
    if (changed && plan_.mode == PresentMode::Host) {
        hostRefreshAtNs_ = 0;
    }
}

void PresentScheduler::pictureDrawn(std::uint64_t refreshNs, std::uint64_t now) {
    newPicture_ = true;
    intendedNs_ = refreshNs;
    targetVblankNs_ = NEVER;
    switch (plan_.mode) {
        case PresentMode::Auto:  // never planned; as exact
        case PresentMode::Exact:
            presentAtNs_ = now;
            break;
        case PresentMode::Vsync:
            planVsync(refreshNs, now);
            break;
        case PresentMode::Multiply:
            planCopies(refreshNs, now);
            break;
        case PresentMode::Host:
            // Drawn a little before a vertical blank, presented at once.
            if (vblanks_.known()) {
                intendedNs_ = vblanks_.firstAtOrAfter(now + PRESENT_TAKES_NS);
            } else {
                intendedNs_ = now;
            }
            presentAtNs_ = now;
            hostRefreshAtNs_ = NEVER;  // until the present returns
            break;
    }
}

// The newest picture goes to the first vertical blank at or after its
// refresh instant that a present can still make. When the next refresh
// comes before that vertical blank too, and its picture can be drawn in
// time, that picture is the one to show there: the present waits for it as
// long as a present can.
void PresentScheduler::planVsync(std::uint64_t refreshNs, std::uint64_t now) {
    if (!vblanks_.known()) {
        presentAtNs_ = now;  // its return shows where the vertical blanks are
        return;
    }
    targetVblankNs_ = vblanks_.firstAtOrAfter(std::max(refreshNs, now + PRESENT_TAKES_NS));
    // The next picture comes as much before its instant as this one did.
    const std::uint64_t nextRefresh = refreshNs + EMULATED_PERIOD_NS;
    const std::uint64_t early = refreshNs > now ? refreshNs - now : 0;
    const bool nextTakesIt =
        nextRefresh <= targetVblankNs_ &&
        nextRefresh + LATE_WAKE_NS + PRESENT_TAKES_NS <= targetVblankNs_ + early;
    const std::uint64_t lead = nextTakesIt ? PRESENT_TAKES_NS : VBLANK_LEAD_NS;
    presentAtNs_ = std::max(now, targetVblankNs_ - std::min(targetVblankNs_, lead));
}

// Copy i of the picture at refresh instant + i / N of the refresh, moved
// as much earlier as the picture was drawn early, so that they stay even.
void PresentScheduler::planCopies(std::uint64_t refreshNs, std::uint64_t now) {
    const std::uint64_t next = DisplayClock::refreshStart(DisplayClock::refreshAt(refreshNs) + 1);
    const int copies = std::max(plan_.copies, 1);
    copySpacingNs_ = (next - refreshNs) / static_cast<std::uint64_t>(copies);
    const std::uint64_t early = refreshNs > now ? refreshNs - now : 0;
    firstCopyNs_ = refreshNs - early;
    copiesMade_ = 0;
    presentAtNs_ = now;
}

bool PresentScheduler::owesPresentBefore(std::uint64_t refreshNs) const {
    return plan_.mode == PresentMode::Vsync && presentAtNs_ != NEVER && targetVblankNs_ != NEVER &&
           targetVblankNs_ < refreshNs;
}

PresentScheduler::Step PresentScheduler::nextStep(std::uint64_t now, std::uint64_t refreshNs,
                                                  std::uint64_t drawFromNs) const {
    if (presentAtNs_ <= now) {
        return {Step::Kind::Present};
    }
    const std::uint64_t drawAt = plan_.mode == PresentMode::Host ? hostRefreshAtNs_ : drawFromNs;
    if (now < drawAt) {
        return {Step::Kind::Sleep, std::min(drawAt, presentAtNs_)};
    }
    // The next frame replaces the picture: one still owed to a vertical
    // blank before that frame's instant goes first.
    if (owesPresentBefore(refreshNs)) {
        return {Step::Kind::Present};
    }
    return {Step::Kind::Draw};
}

bool PresentScheduler::takePresent(std::uint64_t now) {
    const bool copy = !newPicture_;
    newPicture_ = false;
    presentAtNs_ = NEVER;
    targetVblankNs_ = NEVER;
    switch (plan_.mode) {
        case PresentMode::Multiply:
            ++copiesMade_;
            if (copiesMade_ < plan_.copies) {
                presentAtNs_ =
                    firstCopyNs_ + static_cast<std::uint64_t>(copiesMade_) * copySpacingNs_;
            }
            break;
        case PresentMode::Host:
            // Until the present returns at the vertical blank; should it not
            // wait, one period on.
            hostRefreshAtNs_ = now + std::max<std::uint64_t>(vblanks_.period(), 1);
            break;
        default:
            break;
    }
    return copy;
}

void PresentScheduler::presentReturned(std::uint64_t now) {
    if (!plan_.waitForVblank) {
        return;
    }
    vblanks_.observe(now);
    if (plan_.mode == PresentMode::Host && vblanks_.known()) {
        const std::uint64_t next = vblanks_.firstAtOrAfter(now + vblanks_.period() / 2);
        hostRefreshAtNs_ = next - std::min(next, VBLANK_LEAD_NS);
    }
}

}  // namespace orvanth
