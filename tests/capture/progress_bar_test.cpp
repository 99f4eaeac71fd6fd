/*
 * Checks the progress bar in two layers. ProgressBar::text() is compared with exact lines for a
 * given number of columns, with no terminal involved. Then a bar draws on a pseudo-terminal that
 * is resized between updates, and the test reads back the bytes it sent. Updating and reading
 * alternate, so what is read belongs to the redraw just made.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "capture/ProgressBar.h"

namespace orvanth::capture {
namespace {

// An empty total means that the end is not known: the text then has no bar and no time left. The
// elapsed time is in milliseconds, and columns is the room for the text, not the width of the
// terminal.
struct BarCase {
    int frame;
    std::optional<int> total;
    long long elapsed;
    int columns;
    const char* text;
};

class CaptureProgressText : public ::testing::TestWithParam<BarCase> {};

TEST_P(CaptureProgressText, SaysFramesDoneFramesInAllAndTimeLeftInTheRoomThereIs) {
    const BarCase& bar = GetParam();
    EXPECT_EQ(ProgressBar::text(bar.frame, bar.total, bar.elapsed, bar.columns), bar.text);
}

// The time left follows from the pace so far: 25 of 100 frames in 1000 ms leave 75, so 3000 ms or
// 0:03. The bar has at most 30 cells and the filled ones are rounded down: 25% of 30 is 7.5, drawn
// as 7. It is dropped below 10 cells, which is why 37 columns still show one and 36 do not. The
// tool's name goes first: at 49 columns it would leave the bar 5 cells, without it there are 22.
INSTANTIATE_TEST_SUITE_P(
    Bars, CaptureProgressText,
    ::testing::Values(
        BarCase{0, 100, 0, 79,
                "orvanth-capture: [------------------------------] 0/100 frames, ? left"},
        BarCase{25, 100, 1000, 79,
                "orvanth-capture: [#######-----------------------] 25/100 frames, 0:03 left"},
        BarCase{1, 1000000, 9, 79,
                "orvanth-capture: [-----------------------------] 1/1000000 frames, 2:30:00 left"},
        BarCase{100, 100, 5000, 79,
                "orvanth-capture: [##############################] 100/100 frames, 0:00 left"},
        // A run that goes past the expected end (keys waiting before the
        // quit) stays at the full bar.
        BarCase{130, 100, 5000, 79,
                "orvanth-capture: [##############################] 100/100 frames, 0:00 left"},
        BarCase{4321, std::nullopt, 5000, 79, "orvanth-capture: frame 4321"},
        // Narrower: the bar narrows, then the tool's name goes, then the bar,
        // and at the last the words are cut.
        BarCase{50, 100, 1000, 60, "orvanth-capture: [########--------] 50/100 frames, 0:01 left"},
        BarCase{50, 100, 1000, 49, "[###########-----------] 50/100 frames, 0:01 left"},
        BarCase{50, 100, 1000, 37, "[#####-----] 50/100 frames, 0:01 left"},
        BarCase{50, 100, 1000, 36, "50/100 frames, 0:01 left"},
        BarCase{50, 100, 1000, 10, "50/100 fra"}, BarCase{50, 100, 1000, 0, ""},
        BarCase{4321, std::nullopt, 5000, 26, "frame 4321"},
        BarCase{4321, std::nullopt, 5000, 8, "frame 43"}));

TEST(CaptureProgressText, NeverTakesMoreThanItsRoom) {
    // The last two fields are not used here, as the loop below sets the columns. The second state
    // has the longest time left: 1 ms a frame for 1999999999 frames is over 555 hours.
    const BarCase states[] = {{0, 100, 0, 0, ""},
                              {1, 2000000000, 1, 0, ""},
                              {1999999999, 2000000000, 999999999, 0, ""},
                              {2000000000, std::nullopt, 0, 0, ""}};
    for (const BarCase& state : states) {
        for (int columns = 0; columns <= 130; ++columns) {
            const std::string text =
                ProgressBar::text(state.frame, state.total, state.elapsed, columns);
            EXPECT_LE(static_cast<int>(text.size()), columns) << text;
            EXPECT_EQ(text.empty(), columns == 0) << text;
        }
    }
    // The last column of the terminal stays free: the cursor never reaches
    // its edge.
    EXPECT_EQ(ProgressBar::lineColumns(50), 49);
    // A terminal one column wide leaves no room at all, so nothing but an empty text fits.
    EXPECT_EQ(ProgressBar::lineColumns(1), 0);
}

// A pseudo-terminal for the bar to draw on, made wider and narrower as a
// user resizes a terminal, and what the bar wrote to it.
class Terminal {
public:
    Terminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The other end can be opened only after both calls have succeeded.
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            // A constructor cannot use the fatal assertions, so out_ stays null and the tests
            // check it before they go on.
            ADD_FAILURE() << "no pseudo-terminal";
            return;
        }
        out_ = std::fopen(::ptsname(master_), "w");
        if (out_ == nullptr) {
            ADD_FAILURE() << "cannot open the pseudo-terminal's other end";
        }
    }
    ~Terminal() {
        // Both ends are tested because the constructor may have stopped halfway.
        if (out_ != nullptr) {
            std::fclose(out_);
        }
        if (master_ >= 0) {
            ::close(master_);
        }
    }
    // A copy would close the same stream and descriptor a second time.
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    std::FILE* out() const { return out_; }

    void resize(int columns) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = static_cast<unsigned short>(columns);
        // The size belongs to the terminal, not to one end of it, so setting it here changes what
        // the bar finds on its side.
        ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &size), 0);
    }

    // What was written since the last call, up to and with `end`.
    std::string readThrough(const std::string& end) {
        std::string text;
        while (!text.ends_with(end)) {
            pollfd ready{master_, POLLIN, 0};
            // Two seconds without output end the wait with a failure, so a silent bar cannot hang
            // the test.
            if (::poll(&ready, 1, 2000) != 1) {
                ADD_FAILURE() << "nothing more from the bar after \"" << text << "\"";
                break;
            }
            char bytes[4096];
            const ssize_t got = ::read(master_, bytes, sizeof bytes);
            if (got <= 0) {
                break;
            }
            // A read may return just part of a redraw, so the pieces are joined until the end mark
            // is there.
            text.append(bytes, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    int master_ = -1;
    std::FILE* out_ = nullptr;
};

TEST(CaptureProgressBar, EachRedrawFitsTheTerminalAsWideAsItIsThen) {
    Terminal terminal;
    ASSERT_NE(terminal.out(), nullptr);
    ProgressBar bar(terminal.out(), true, 100);
    struct Step {
        int terminalColumns;
        int frame;
    };
    // Resized between redraws, wider and narrower.
    const Step steps[] = {{80, 1},  {50, 10},  {50, 20}, {120, 30}, {30, 40},
                          {12, 50}, {200, 60}, {1, 70},  {50, 100}};
    long long elapsed = 0;
    for (const Step& step : steps) {
        terminal.resize(step.terminalColumns);
        bar.update(step.frame, elapsed += 1000);
        // The erase sequence closes a redraw and clears what a longer line before it left behind.
        // Nothing is flushed here, so the bar has to do that itself.
        const std::string drawn = terminal.readThrough("\033[K");
        ASSERT_TRUE(drawn.starts_with("\r")) << drawn;
        // Takes off the "\r" in front and the three bytes of "\033[K" behind, 4 in all.
        const std::string line = drawn.substr(1, drawn.size() - 4);
        EXPECT_LT(static_cast<int>(line.size()), step.terminalColumns)
            << "\"" << line << "\" on a terminal " << step.terminalColumns << " wide";
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        // In 12 columns the text has 11, enough for "50/100 fram". The narrower step has a single
        // column, where the line is empty.
        if (step.terminalColumns >= 12) {
            EXPECT_NE(line.find(std::to_string(step.frame) + "/100"), std::string::npos) << line;
        }
    }
    bar.finish();
    // The terminal is still 50 wide, so the text has 49 columns: 26 for the words and the space
    // before them, 2 for the brackets and 21 cells. The terminal itself turns the final "\n" into
    // "\r\n".
    EXPECT_EQ(terminal.readThrough("\n"),
              "\r[#####################] 100/100 frames, 0:00 left\033[K\r\n");
}

TEST(CaptureProgressBar, ANotEnabledBarWritesNothing) {
    Terminal terminal;
    ASSERT_NE(terminal.out(), nullptr);
    ProgressBar bar(terminal.out(), false, 100);
    bar.update(50, 1000);
    bar.finish();
    // Gives readThrough() something to wait for. Had the bar written anything, it would come
    // before this mark and break the comparison.
    std::fputs("end", terminal.out());
    std::fflush(terminal.out());
    EXPECT_EQ(terminal.readThrough("end"), "end");
}

}  // namespace
}  // namespace orvanth::capture
