#pragma once

#include <cstdint>
#include <limits>

#include "pc/Nanoseconds.h"
#include "present/PresentPlan.h"
#include "present/VblankPredictor.h"

namespace orvanth {

// When the window presents, and what: the picture just drawn, the same one
// again, or nothing yet. Pure logic on the host's clock, so that a model of
// a monitor can drive it in tests exactly as the window does.
//
// The host's loop, in every mode: while the program waits for its next
// refresh, it asks nextStep() what to do, and does it:
//   - Present: call takePresent() and present the picture held (again,
//     when it says it is a copy), waiting for vertical blank if the plan
//     says so; after a present that waited, tell presentReturned();
//   - Draw: let the program draw its next frame (in the host mode, first
//     beginning the PC's refresh), then tell pictureDrawn() and ask again;
//   - Sleep until the time given.
// In every mode but host the program keeps its own refreshes, so the
// pictures and their order are the program's; only which of them reach the
// monitor, and when, is decided here.
class PresentScheduler {
public:
    struct Step {
        enum class Kind { Present, Draw, Sleep } kind;
        std::uint64_t untilNs = 0;  // for Sleep
    };

    static constexpr std::uint64_t NEVER = std::numeric_limits<std::uint64_t>::max();
    // A present that waits for a vertical blank is made this long before it:
    // time for the wake-up to be late and the picture to be scaled.
    static constexpr std::uint64_t VBLANK_LEAD_NS = 2 * NANOSECONDS_PER_MILLISECOND;
    // A present made later than this before a vertical blank may miss it.
    static constexpr std::uint64_t PRESENT_TAKES_NS = 500'000;

    // The plan for the monitor the window is on, and that monitor's rate
    // (0 when not known). Again whenever either changes; a present still
    // owed is then made at once.
    void setPlan(const PresentPlan& plan, std::uint32_t refreshMillihertz);
    const PresentPlan& plan() const { return plan_; }

    // The program drew the picture of the emulated refresh that began at
    // `refreshNs`; `now` is the host's time, a little before or after it.
    void pictureDrawn(std::uint64_t refreshNs, std::uint64_t now);
    // When the last picture drawn is meant to appear: the instant of its
    // refresh, or in the host mode the vertical blank it was drawn for.
    std::uint64_t intendedAppearance() const { return intendedNs_; }

    // The time of the next present; NEVER when none is owed.
    std::uint64_t nextPresentAt() const { return presentAtNs_; }
    // Whether a present is owed to a vertical blank before the refresh at
    // `refreshNs`, whose picture would replace the one to be presented.
    bool owesPresentBefore(std::uint64_t refreshNs) const;
    // Takes the present that is due; true when it shows the same picture as
    // the last present (a copy), false for a new picture.
    bool takePresent(std::uint64_t now);
    // A present that waited for vertical blank returned at `now`.
    void presentReturned(std::uint64_t now);

    // What the host does next at `now`, while the program waits for the
    // refresh whose instant is `refreshNs` and which the host would draw
    // from `drawFromNs` (a little before the instant, or at it).
    Step nextStep(std::uint64_t now, std::uint64_t refreshNs, std::uint64_t drawFromNs) const;

    // In the host mode, when the emulated display's next refresh is due: a
    // little before the monitor's next vertical blank. NEVER in other modes.
    std::uint64_t nextHostRefreshAt() const {
        return plan_.mode == PresentMode::Host ? hostRefreshAtNs_ : NEVER;
    }

private:
    void planVsync(std::uint64_t refreshNs, std::uint64_t now);
    void planCopies(std::uint64_t refreshNs, std::uint64_t now);

    PresentPlan plan_;
    VblankPredictor vblanks_;
    std::uint64_t presentAtNs_ = NEVER;
    std::uint64_t targetVblankNs_ = NEVER;  // the vertical blank the owed present is for
    std::uint64_t intendedNs_ = 0;
    std::uint64_t hostRefreshAtNs_ = 0;  // the first at once, to find the phase
    // Multiply: the copies of the picture held, their spacing, and those made.
    std::uint64_t firstCopyNs_ = 0;
    std::uint64_t copySpacingNs_ = 0;
    int copiesMade_ = 0;
    bool newPicture_ = false;
};

}  // namespace orvanth
