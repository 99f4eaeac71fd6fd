/*
 * Turns a frame count and a running time into one line of text, redrawn in place on out_. update()
 * stores the newest state and draws it only when enough time has passed, while finish() draws the
 * stored state once more and ends the line. Both go through draw(), which measures the terminal
 * and has text() build a line that fits.
 */
#include "capture/ProgressBar.h"

#include <algorithm>
#include <string_view>

namespace orvanth::capture {

namespace {

constexpr std::string_view TOOL_NAME = "orvanth-capture: ";
constexpr int WIDEST_BAR = 30;
// Narrower than this, a bar says too little to be worth its room.
constexpr int NARROWEST_BAR = 10;
// The brackets and the blank around a bar.
constexpr int BAR_FRAME = 3;

// "0:07", "12:30", "2:05:00".
std::string duration(long long seconds) {
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text;
}

// "[#######-----------------------] ": `done` of `total` in `width` marks.
std::string bar(long long done, int total, int width) {
    // Rounds down, so the bar fills only when done reaches total: 299 of 300 in 30 marks gives 29.
    const long long filled = done * width / total;
    std::string text = "[";
    text.append(static_cast<std::size_t>(filled), '#');
    text.append(static_cast<std::size_t>(width - filled), '-');
    text += "] ";
    return text;
}

// A negative width counts as 0, since as an unsigned length it would become huge and cut nothing.
std::string cut(const std::string& text, int columns) {
    return text.substr(0, static_cast<std::size_t>(std::max(columns, 0)));
}

}  // namespace

std::string ProgressBar::text(int frame, std::optional<int> total, long long elapsedMilliseconds,
                              int columns) {
    if (!total || *total <= 0) {
        const std::string count = "frame " + std::to_string(frame);
        std::string named = std::string(TOOL_NAME) + count;
        return static_cast<int>(named.size()) <= columns ? named : cut(count, columns);
    }
    const long long done = frame < *total ? frame : *total;
    std::string left = "?";
    if (done > 0) {
        // Takes the frames left to be as slow as those done: 50 of 200 after 10000 ms leaves 10000
        // * 150 / 50 = 30000 ms. The next line rounds up, so 1 ms shows as 0:01.
        const long long remainingMilliseconds = elapsedMilliseconds * (*total - done) / done;
        left = duration((remainingMilliseconds + 999) / 1000);
    }
    const std::string counts =
        std::to_string(done) + "/" + std::to_string(*total) + " frames, " + left + " left";
    // At 50 columns, a 17-character name and 24 characters of counts leave 6 marks, too few;
    // without the name 23 fit.
    for (const std::string_view name : {TOOL_NAME, std::string_view()}) {
        const int room = columns - static_cast<int>(name.size() + counts.size()) - BAR_FRAME;
        if (room >= NARROWEST_BAR) {
            return std::string(name) + bar(done, *total, std::min(room, WIDEST_BAR)) + counts;
        }
    }
    return cut(counts, columns);
}

int ProgressBar::lineColumns(int terminalColumns) { return std::max(terminalColumns - 1, 0); }

void ProgressBar::update(int frame, long long elapsedMilliseconds) {
    frame_ = frame;
    elapsed_ = elapsedMilliseconds;
    // lastDrawn_ starts one interval below zero, so an update at 0 ms is drawn too.
    if (enabled_ && elapsedMilliseconds - lastDrawn_ >= REDRAW_MILLISECONDS) {
        lastDrawn_ = elapsedMilliseconds;
        draw();
    }
}

void ProgressBar::finish() {
    if (enabled_ && drawn_) {
        draw();
        std::fputc('\n', out_);
        std::fflush(out_);
    }
}

void ProgressBar::draw() {
    // Back to the start of the line, the bar, and the rest of the line cleared.
    const std::string line = text(frame_, total_, elapsed_, lineColumns(terminalColumns()));
    std::fprintf(out_, "\r%s\033[K", line.c_str());
    std::fflush(out_);
    drawn_ = true;
}

}  // namespace orvanth::capture
