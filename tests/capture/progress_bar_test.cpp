#include <gtest/gtest.h>

#include <optional>

#include "capture/ProgressBar.h"

namespace orvanth::capture {
namespace {

struct BarCase {
    int frame;
    std::optional<int> total;
    long long elapsed;
    const char* text;
};

class CaptureProgressText : public ::testing::TestWithParam<BarCase> {};

TEST_P(CaptureProgressText, SaysFramesDoneFramesInAllAndTimeLeft) {
    EXPECT_EQ(ProgressBar::text(GetParam().frame, GetParam().total, GetParam().elapsed),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, CaptureProgressText,
    ::testing::Values(
        BarCase{0, 100, 0,
                "orvanth-capture: [------------------------------] 0/100 frames, ? left"},
        BarCase{25, 100, 1000,
                "orvanth-capture: [#######-----------------------] 25/100 frames, 0:03 left"},
        BarCase{1, 1000000, 9,
                "orvanth-capture: [------------------------------] 1/1000000 frames, 2:30:00 left"},
        BarCase{100, 100, 5000,
                "orvanth-capture: [##############################] 100/100 frames, 0:00 left"},
        // A run that goes past the expected end (keys waiting before the
        // quit) stays at the full bar.
        BarCase{130, 100, 5000,
                "orvanth-capture: [##############################] 100/100 frames, 0:00 left"},
        BarCase{4321, std::nullopt, 5000, "orvanth-capture: frame 4321"}));

}  // namespace
}  // namespace orvanth::capture
