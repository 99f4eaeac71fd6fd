#pragma once

#include <cstdio>
#include <optional>

namespace orvanth::capture {

// A one-line progress report for long runs, redrawn in place on a terminal:
// a bar when the number of frames is known, a frame count when it is not.
// A bar that is not enabled writes nothing.
class ProgressBar {
public:
    ProgressBar(std::FILE* out, bool enabled, std::optional<int> totalFrames)
        : out_(out), enabled_(enabled), total_(totalFrames) {}

    void update(int frame);
    // Leaves the last state on its line and moves to the next.
    void finish();

private:
    static constexpr int WIDTH = 40;
    static constexpr int FRAMES_BETWEEN_REDRAWS = 10;

    void draw(int frame);

    std::FILE* out_;
    bool enabled_;
    std::optional<int> total_;
    int lastFrame_ = 0;
};

}  // namespace orvanth::capture
