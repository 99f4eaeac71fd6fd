/*
 * Checks two text builders against tables of cases: the quoting of arbitrary bytes for display,
 * and the line that reports a capture's progress. Each row runs as its own test and compares the
 * whole string, so a change in wording, escaping or rounding fails the rows it touches. The two
 * halves share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "capture/ProgressBar.h"
#include "keyscript/ShownText.h"

namespace orvanth::capture {
namespace {

// Both are std::string because a text may hold a NUL, which would cut a C string short.
struct ShownCase {
    std::string text;
    std::string shown;
};

class CaptureShownText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(CaptureShownText, LeavesNothingATerminalWouldAct) {
    EXPECT_EQ(quotedText(GetParam().text), GetParam().shown);
}

// The limit of 60 counts bytes of the input, not of the result: 61 x are cut and marked with dots,
// while 60 control bytes grow to 240 characters and stay whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, CaptureShownText,
    ::testing::Values(ShownCase{"Home", "\"Home\""}, ShownCase{"a b~", "\"a b~\""},
                      ShownCase{"\x1b[31mred\x07", "\"\\x1B[31mred\\x07\""},
                      ShownCase{std::string("F\0x", 3), "\"F\\x00x\""},
                      ShownCase{"\t\n\r", "\"\\t\\n\\r\""},
                      ShownCase{"\x7F\x80\xFF", "\"\\x7F\\x80\\xFF\""},
                      // Invalid UTF-8 and valid UTF-8 alike come as bytes.
                      ShownCase{"\xC3\xA9\xC3", "\"\\xC3\\xA9\\xC3\""},
                      ShownCase{"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
                      ShownCase{std::string(61, 'x'), "\"" + std::string(60, 'x') + "...\""},
                      ShownCase{std::string(60, '\x01'), [] {
                                    std::string all = "\"";
                                    for (int i = 0; i < 60; ++i) {
                                        all += "\\x01";
                                    }
                                    return all + "\"";
                                }()}));

// The elapsed time is in milliseconds; an empty total means the run's length is not known, which
// leaves no bar and no time.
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

// At 25 of 100 the bar has 30 * 25 / 100 = 7.5 cells, drawn as 7. The 75 frames left at 40 ms each
// make 0:03. With 999999 frames left at 9 ms, 8999.991 s shows as 2:30:00, so the time is not cut
// down to whole seconds. At frame 0 there is no pace to judge by, hence the question mark.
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
