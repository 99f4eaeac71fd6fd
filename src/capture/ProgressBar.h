#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace orvanth::capture {

// A one-line progress report for a run, redrawn in place on a terminal at
// most ten times a second: frames done, frames in all and the time left when
// the end is known, the frames done when it is not. Each redraw fits the
// terminal's width as it is at that moment, so that a resize is followed and
// the line never wraps (a wrapped line would leave a copy behind at every
// redraw). A bar that is not enabled writes nothing.
class ProgressBar {
public:
    ProgressBar(std::FILE* out, bool enabled, std::optional<int> totalFrames)
        : out_(out), enabled_(enabled), total_(totalFrames) {}

    // Frame `frame` is done, `elapsedMilliseconds` after the run began.
    void update(int frame, long long elapsedMilliseconds);
    // Leaves the last state on its line and moves to the next.
    void finish();

    // The text of the bar in at most `columns` characters (without the
    // carriage return that redraws it): the bar narrows first, then the
    // tool's name goes, then the bar, and at the last the text is cut.
    static std::string text(int frame, std::optional<int> total, long long elapsedMilliseconds,
                            int columns);

    // The characters a redraw may take on a terminal `terminalColumns` wide:
    // all but the last column, where a terminal would wrap the cursor onto
    // the next line.
    static int lineColumns(int terminalColumns);

private:
    static constexpr long long REDRAW_MILLISECONDS = 100;
    // The width taken for a terminal that does not tell its own.
    static constexpr int USUAL_TERMINAL_COLUMNS = 80;

    void draw();
    // The width of the terminal the bar is drawn on, now (asked of the
    // system in ProgressBarColumns.cpp, a file per system).
    int terminalColumns() const;

    std::FILE* out_;
    bool enabled_;
    std::optional<int> total_;
    int frame_ = 0;
    long long elapsed_ = 0;
    long long lastDrawn_ = -REDRAW_MILLISECONDS;
    bool drawn_ = false;
};

}  // namespace orvanth::capture
