#include "capture/ProgressBar.h"

namespace orvanth::capture {

namespace {

constexpr int BAR_WIDTH = 30;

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

}  // namespace

std::string ProgressBar::text(int frame, std::optional<int> total, long long elapsedMilliseconds) {
    char line[160];
    if (!total || *total <= 0) {
        std::snprintf(line, sizeof line, "orvanth-capture: frame %d", frame);
        return line;
    }
    const long long done = frame < *total ? frame : *total;
    const long long filled = done * BAR_WIDTH / *total;
    char bar[BAR_WIDTH + 1];
    for (int i = 0; i < BAR_WIDTH; ++i) {
        bar[i] = i < filled ? '#' : '-';
    }
    bar[BAR_WIDTH] = '\0';
    std::string left = "?";
    if (done > 0) {
        const long long remainingMilliseconds = elapsedMilliseconds * (*total - done) / done;
        left = duration((remainingMilliseconds + 999) / 1000);
    }
    std::snprintf(line, sizeof line, "orvanth-capture: [%s] %lld/%d frames, %s left", bar, done,
                  *total, left.c_str());
    return line;
}

void ProgressBar::update(int frame, long long elapsedMilliseconds) {
    frame_ = frame;
    elapsed_ = elapsedMilliseconds;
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
    std::fprintf(out_, "\r%s\033[K", text(frame_, total_, elapsed_).c_str());
    std::fflush(out_);
    drawn_ = true;
}

}  // namespace orvanth::capture
