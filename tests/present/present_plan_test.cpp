// The present modes by name, and what each becomes on a given monitor: the
// auto rule and the fall-backs when a mode cannot be had.

#include <gtest/gtest.h>

#include <string>

#include "present/PresentPlan.h"

namespace {

using orvanth::DisplayFacts;
using orvanth::PresentMode;
using orvanth::PresentPlan;

// The two lookups must be inverses: each mode is turned into its name and the name back into the
// mode. The match is on the whole string, with case and spaces counting, so near misses give an
// empty optional instead of a mode.
TEST(PresentModeNames, EveryModeIsFoundByItsOwnNameAndNothingElse) {
    // The list is written out by hand, so a mode added to the enum is tested only once it is added
    // here too.
    for (const PresentMode mode : {PresentMode::Auto, PresentMode::Exact, PresentMode::Vsync,
                                   PresentMode::Multiply, PresentMode::Host}) {
        const std::string_view name = orvanth::presentModeName(mode);
        // An empty optional compares unequal to the mode, so a name that is not found fails here
        // without throwing.
        EXPECT_EQ(orvanth::presentModeNamed(name), mode) << name;
        EXPECT_NE(orvanth::presentModeNames().find(name), std::string_view::npos) << name;
    }
    for (const char* wrong : {"", "VSYNC", "vsync ", "multiple", "x2"}) {
        EXPECT_FALSE(orvanth::presentModeNamed(wrong).has_value()) << '"' << wrong << '"';
    }
}

// Rates are in thousandths of a hertz, so 60'000 is 60 Hz; 0 stands for a rate that is not known.
// The two zeros at the end leave the variable range empty.
constexpr DisplayFacts fixedRate(std::uint32_t millihertz, bool canWait = true) {
    return {millihertz, canWait, 0, 0};
}
// The monitor's own rate is given as the top of its range, and it can wait for the vertical blank.
constexpr DisplayFacts variableRate(std::uint32_t lowest, std::uint32_t highest) {
    return {highest, true, lowest, highest};
}

struct PlanCase {
    const char* name;
    PresentMode asked;
    DisplayFacts display;
    PresentMode mode;
    // More than 1 only for Multiply. On a variable range the highest multiple that fits wins: for
    // 100-240 Hz both 2 x 70.086 = 140.172 and 3 x 70.086 = 210.258 fit, and 3 is expected.
    int copies;
    bool waitForVblank;
    // True only where a mode asked for by name cannot be had; auto settling on Exact or Vsync does
    // not count.
    bool fallsBack;
};

// Rows are filled by position, and the last two values are both bool, so swapping them would still
// compile.
const PlanCase PLAN_CASES[] = {
    // auto
    {"auto, framebuffer only", PresentMode::Auto, fixedRate(60'000, false), PresentMode::Exact, 1,
     false, false},
    {"auto, rate unknown", PresentMode::Auto, fixedRate(0), PresentMode::Exact, 1, false, false},
    {"auto, 60 Hz", PresentMode::Auto, fixedRate(60'000), PresentMode::Vsync, 1, true, false},
    {"auto, 144 Hz fixed", PresentMode::Auto, fixedRate(144'000), PresentMode::Vsync, 1, true,
     false},
    {"auto, 48-144 Hz variable", PresentMode::Auto, variableRate(48'000, 144'000),
     PresentMode::Exact, 1, true, false},
    {"auto, 70.086 Hz at the range's foot", PresentMode::Auto, variableRate(70'086, 144'000),
     PresentMode::Exact, 1, true, false},
    {"auto, 90-165 Hz variable", PresentMode::Auto, variableRate(90'000, 165'000),
     PresentMode::Multiply, 2, true, false},
    {"auto, 100-240 Hz variable", PresentMode::Auto, variableRate(100'000, 240'000),
     PresentMode::Multiply, 3, true, false},
    {"auto, 90-120 Hz variable: neither fits", PresentMode::Auto, variableRate(90'000, 120'000),
     PresentMode::Vsync, 1, true, false},
    // asked for
    {"exact", PresentMode::Exact, variableRate(90'000, 165'000), PresentMode::Exact, 1, false,
     false},
    {"vsync", PresentMode::Vsync, fixedRate(75'000), PresentMode::Vsync, 1, true, false},
    {"vsync, framebuffer only", PresentMode::Vsync, fixedRate(60'000, false), PresentMode::Exact, 1,
     false, true},
    {"vsync, rate unknown", PresentMode::Vsync, fixedRate(0), PresentMode::Exact, 1, false, true},
    {"multiply on 144 Hz", PresentMode::Multiply, fixedRate(144'000), PresentMode::Multiply, 2,
     true, false},
    {"multiply just under twice", PresentMode::Multiply, fixedRate(140'171), PresentMode::Exact, 1,
     false, true},
    {"multiply at twice", PresentMode::Multiply, fixedRate(140'172), PresentMode::Multiply, 2, true,
     false},
    {"multiply, framebuffer only", PresentMode::Multiply, fixedRate(144'000, false),
     PresentMode::Multiply, 2, false, false},
    {"multiply on 60 Hz", PresentMode::Multiply, fixedRate(60'000), PresentMode::Exact, 1, false,
     true},
    {"host", PresentMode::Host, fixedRate(60'000), PresentMode::Host, 1, true, false},
    {"host, framebuffer only", PresentMode::Host, fixedRate(60'000, false), PresentMode::Exact, 1,
     false, true},
    {"host, rate unknown", PresentMode::Host, fixedRate(0), PresentMode::Exact, 1, false, true},
};

TEST(PresentPlan, ModeAskedForOnEachMonitor) {
    for (const PlanCase& c : PLAN_CASES) {
        const PresentPlan plan = orvanth::choosePresentPlan(c.asked, c.display);
        EXPECT_EQ(plan.mode, c.mode) << c.name;
        EXPECT_EQ(plan.copies, c.copies) << c.name;
        EXPECT_EQ(plan.waitForVblank, c.waitForVblank) << c.name;
        // Checked both ways: a fall-back must give a reason, and a plan that is no fall-back must
        // leave it empty.
        EXPECT_EQ(!plan.fallbackReason.empty(), c.fallsBack) << c.name;
    }
}

}  // namespace
