// orvanth-judder: how evenly each present mode puts the 70.086 Hz pictures
// on each model monitor, as the table in docs/PERFORMANCE.md gives it.
//   orvanth-judder [SECONDS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/Monitors.h"
#include "support/PresentSimulation.h"

namespace {

using orvanth::PresentMode;

// Divides by a million, so 14,270,000 ns prints as 14.27 ms; integer nanosecond counts are cast to
// double by the callers.
double ms(double ns) { return ns / 1e6; }

// Runs one simulation and prints it as one table row. The label only names the request, while the
// Mode column comes from the plan the simulation returns, so the two can differ.
void printRow(const orvanth::MonitorKind& monitor, const char* label, PresentMode asked,
              std::uint64_t durationNs) {
    orvanth::SimulationSetup setup;
    setup.monitor = monitor;
    setup.asked = asked;
    setup.variableRefreshKnown = true;
    setup.durationNs = durationNs;
    const orvanth::PresentStats stats = orvanth::simulatePresents(setup);
    std::string mode(orvanth::presentModeName(stats.plan.mode));
    // A single copy leaves the mode name bare; three copies append " x3".
    if (stats.plan.copies > 1) {
        mode += " x" + std::to_string(stats.plan.copies);
    }
    // The spacing range is printed only when uneven frames exist: 12 of them, 5 to 7 apart, give
    // "12, 5-7 apart".
    std::string spacing = "none";
    if (stats.unevenFrames > 0) {
        spacing = std::to_string(stats.unevenFrames) + ", " +
                  std::to_string(stats.unevenSpacingLeast) + "-" +
                  std::to_string(stats.unevenSpacingMost) + " apart";
    }
    // The cells must keep the order of the header row in main. Multiplying by 100.0 first makes
    // the division floating-point, so 3 shown of 4 frames gives 75.0 %.
    std::printf(
        "| %s | %s | %s | %.1f %% | %d-%d | %s | %.2f-%.2f | %.2f | %.2f | %.1f / %.1f | %s |\n",
        std::string(monitor.name).c_str(), label, mode.c_str(), 100.0 * stats.shown / stats.frames,
        stats.fewestScanouts, stats.mostScanouts, spacing.c_str(),
        ms(static_cast<double>(stats.shortestIntervalNs)),
        ms(static_cast<double>(stats.longestIntervalNs)), ms(stats.rmsDeviationNs),
        ms(static_cast<double>(stats.largestDeviationNs)),
        ms(static_cast<double>(stats.earliestNs)), ms(static_cast<double>(stats.latestNs)),
        stats.plan.waitForVblank ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv) {
    // Fractions are accepted: 2.5 becomes 2,500,000,000 ns. Text that is not a number reads as 0.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const auto durationNs = static_cast<std::uint64_t>(seconds * 1e9);
    std::printf(
        "| Monitor | Asked | Mode | Frames shown | Scan-outs of a frame | Uneven frames | "
        "Intervals (ms) | "
        "Judder RMS (ms) | Largest (ms) | Delay least / most (ms) | Waits for vblank |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    // Five rows per monitor, all over the same duration so that they compare directly.
    for (const orvanth::MonitorKind& monitor : orvanth::monitors::ALL) {
        printRow(monitor, "before", PresentMode::Exact, durationNs);
        printRow(monitor, "auto", PresentMode::Auto, durationNs);
        for (const PresentMode mode :
             {PresentMode::Vsync, PresentMode::Multiply, PresentMode::Host}) {
            printRow(monitor, orvanth::presentModeName(mode).data(), mode, durationNs);
        }
    }
    return 0;
}
