#include "support/MonitorModel.h"

#include <algorithm>

namespace orvanth {

namespace {

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A present's call returns up to this long after its scan-out begins.
constexpr std::uint64_t RETURN_DELAY_NS = 100'000;

}  // namespace

MonitorModel::MonitorModel(const MonitorKind& monitor, std::uint64_t seed)
    : monitor_(monitor), seed_(seed), random_(seed) {
    scanouts_.reserve(1 << 16);
}

// 0 .. 2 * jitter, the same for the same scan-out.
std::uint64_t MonitorModel::jitter(std::uint64_t index) const {
    return monitor_.jitterNs == 0 ? 0 : mix(seed_ ^ index) % (2 * monitor_.jitterNs + 1);
}

std::uint64_t MonitorModel::fixedVblank(std::uint64_t index) const {
    return index * monitor_.periodNs + jitter(index) - monitor_.jitterNs;
}

std::uint64_t MonitorModel::returnDelay() {
    random_ = mix(random_);
    return random_ % (RETURN_DELAY_NS + 1);
}

std::uint64_t MonitorModel::present(std::uint64_t now, int frame, bool waitForVblank) {
    return monitor_.variable() ? presentVariable(now, frame, waitForVblank)
                               : presentFixed(now, frame, waitForVblank);
}

void MonitorModel::finish(std::uint64_t endNs) {
    if (monitor_.variable()) {
        scanVariableUpTo(endNs);
    } else {
        scanFixedUpTo(endNs);
    }
}

// Scans out every vertical blank whose deadline has passed by `ns`.
void MonitorModel::scanFixedUpTo(std::uint64_t ns) {
    while (fixedVblank(nextVblank_) <= ns + DEADLINE_NS) {
        scanouts_.push_back({fixedVblank(nextVblank_), submitted_});
        ++nextVblank_;
    }
}

std::uint64_t MonitorModel::presentFixed(std::uint64_t now, int frame, bool wait) {
    scanFixedUpTo(now);
    submitted_ = frame;
    return wait ? fixedVblank(nextVblank_) + returnDelay() : now;
}

// Begins every scan-out due by `ns`: the one waiting, and the repeats of a
// monitor left without a picture for its longest interval.
void MonitorModel::scanVariableUpTo(std::uint64_t ns) {
    for (;;) {
        if (pending_) {
            if (pendingAtNs_ > ns) {
                return;
            }
            lastScanNs_ = pendingAtNs_;
            scanouts_.push_back({lastScanNs_, submitted_});
            pending_ = false;
        } else if (lastScanNs_ + monitor_.longestNs <= ns) {
            lastScanNs_ += monitor_.longestNs;
            scanouts_.push_back({lastScanNs_, submitted_});
        } else {
            return;
        }
    }
}

std::uint64_t MonitorModel::presentVariable(std::uint64_t now, int frame, bool wait) {
    scanVariableUpTo(now);
    submitted_ = frame;
    if (!pending_) {
        pending_ = true;
        pendingAtNs_ = std::max(now, lastScanNs_ + monitor_.periodNs) + jitter(scanouts_.size());
    }
    // A picture presented while a scan-out waits to begin replaces its picture.
    return wait ? pendingAtNs_ + returnDelay() : now;
}

}  // namespace orvanth
