#pragma once

#include <cstdint>
#include <vector>

#include "pc/Framebuffer.h"

namespace orvanth::bench {

// Every pixel a run of frames wrote, in order, with where each frame's
// writes begin. Replaying it into a framebuffer is the least work that can
// produce the same picture: the lower bound the frame step is measured
// against.
class PixelWriteLog {
public:
    struct Write {
        std::uint16_t offset;  // y * 320 + x
        std::uint8_t colour;
    };

    // The pixel sink interface of the line drawer.
    void setPixel(int x, int y, std::uint8_t colour) {
        writes_.push_back({static_cast<std::uint16_t>(y * Framebuffer::WIDTH + x), colour});
    }
    void endFrame() { frameEnds_.push_back(writes_.size()); }

    int frameCount() const { return static_cast<int>(frameEnds_.size()); }
    std::size_t writeCount() const { return writes_.size(); }

    // Writes frame `frame`'s pixels into the framebuffer in a plain loop.
    void replayFrame(int frame, std::uint8_t* pixels) const {
        const std::size_t begin = frame == 0 ? 0 : frameEnds_[frame - 1];
        const std::size_t end = frameEnds_[frame];
        const Write* w = writes_.data();
        for (std::size_t i = begin; i < end; ++i) {
            pixels[w[i].offset] = w[i].colour;
        }
    }

private:
    std::vector<Write> writes_;
    std::vector<std::size_t> frameEnds_;
};

}  // namespace orvanth::bench
