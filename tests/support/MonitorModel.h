#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvanth {

// A monitor as the window's presents meet it, with a clock of its own.
struct MonitorKind {
    std::string_view name;
    // Fixed rate: the true refresh period. Variable rate: the shortest
    // interval between two scan-outs (the highest rate).
    std::uint64_t periodNs = 0;
    // Variable rate: the longest interval (the lowest rate), after which the
    // monitor scans the same picture out again by itself. 0: fixed rate.
    std::uint64_t longestNs = 0;
    // Each scan-out comes up to this much early or late.
    std::uint64_t jitterNs = 0;
    // The rate the display mode reports, which may be rounded.
    std::uint32_t reportedMillihertz = 0;

    bool variable() const { return longestNs > 0; }
};

// One picture put on the screen: the frame it shows (-1 for none yet) and
// when its scan-out began.
struct Scanout {
    std::uint64_t atNs;
    int frame;
};

// The monitor behind a compositor or a flip queue: a present made at least
// DEADLINE_NS before a scan-out is shown from that scan-out on, the newest
// present winning; a present that waits returns when its scan-out begins.
// A variable-rate monitor begins a scan-out when a present comes, once the
// last one has had its shortest interval, and repeats the picture by itself
// after its longest.
class MonitorModel {
public:
    static constexpr std::uint64_t DEADLINE_NS = 300'000;

    MonitorModel(const MonitorKind& monitor, std::uint64_t seed);

    // A present of `frame` made at `now`; returns when the call returns.
    std::uint64_t present(std::uint64_t now, int frame, bool waitForVblank);
    // The picture already on the screen, as when a window comes to this
    // monitor from another; before any present.
    void holdPicture(int frame) { submitted_ = frame; }
    // Every scan-out up to `endNs`.
    void finish(std::uint64_t endNs);
    const std::vector<Scanout>& scanouts() const { return scanouts_; }

private:
    std::uint64_t jitter(std::uint64_t index) const;
    std::uint64_t fixedVblank(std::uint64_t index) const;
    void scanFixedUpTo(std::uint64_t ns);
    std::uint64_t presentFixed(std::uint64_t now, int frame, bool wait);
    void scanVariableUpTo(std::uint64_t ns);
    std::uint64_t presentVariable(std::uint64_t now, int frame, bool wait);
    std::uint64_t returnDelay();

    MonitorKind monitor_;
    std::uint64_t seed_;
    std::uint64_t random_;
    std::vector<Scanout> scanouts_;
    int submitted_ = -1;  // the newest picture presented
    // Fixed rate: the next vertical blank not yet scanned out.
    std::uint64_t nextVblank_ = 1;
    // Variable rate: the last scan-out, and one waiting to begin.
    std::uint64_t lastScanNs_ = 0;
    bool pending_ = false;
    std::uint64_t pendingAtNs_ = 0;
};

}  // namespace orvanth
