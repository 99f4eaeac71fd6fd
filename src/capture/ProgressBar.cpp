#include "capture/ProgressBar.h"

namespace orvanth::capture {

void ProgressBar::update(int frame) {
    lastFrame_ = frame;
    if (enabled_ && frame % FRAMES_BETWEEN_REDRAWS == 0) {
        draw(frame);
    }
}

void ProgressBar::finish() {
    if (enabled_) {
        draw(lastFrame_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }
}

void ProgressBar::draw(int frame) {
    if (total_) {
        const long long filled = static_cast<long long>(frame) * WIDTH / *total_;
        char bar[WIDTH + 1];
        for (int i = 0; i < WIDTH; ++i) {
            bar[i] = i < filled ? '#' : '-';
        }
        bar[WIDTH] = '\0';
        std::fprintf(out_, "\rorvanth-capture: [%s] %d/%d frames", bar, frame, *total_);
    } else {
        std::fprintf(out_, "\rorvanth-capture: frame %d", frame);
    }
    std::fflush(out_);
}

}  // namespace orvanth::capture
