#pragma once

#include <cstdint>
#include <string_view>

namespace orvanth {

// The frame-rate figure in the top-left corner: frames counted in blocks of
// 20 against the timer tick, shown with two decimals.
class FrameRateMeter {
public:
    static constexpr std::int16_t BLOCK_FRAMES = 20;
    // 20 frames x 18.2 ticks a second x 100: the rate comes out in hundredths.
    static constexpr std::int32_t RATE_NUMERATOR = 36400;

    // The first status text: the key read at the start-up prompt.
    void setFirstText(std::uint8_t keyCharacter);
    // Starts a block of frames at this tick (low byte of the tick count).
    void startBlock(std::uint8_t tick);
    // Counts one frame. Returns true when this frame completes a block; the
    // caller then reads the tick count and hands it to endBlock().
    bool countFrame();
    // Ends a block at this tick and refreshes the text; the caller then starts
    // the next block with a fresh reading. A block that ended within the tick
    // it began in gives no rate (no division by zero): the previous text stays.
    void endBlock(std::uint8_t tick);

    std::string_view statusText() const { return {text_, length_}; }

    // "52.00  " for elapsed 7; the rate text for a block of `elapsed` ticks
    // (1..255), written into out, which holds at least 10 characters.
    static int formatRate(std::int32_t elapsed, char* out);

private:
    std::int16_t frameCounter_ = 0;
    std::uint8_t tickReference_ = 0;
    char text_[12] = {};
    std::uint8_t length_ = 0;
};

}  // namespace orvanth
