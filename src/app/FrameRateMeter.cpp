/*
 * Times blocks of 20 frames by the low byte of the tick count and formats the rate. The caller
 * must follow endBlock() with startBlock(), which alone resets the count that countFrame() tests
 * for equality.
 */
#include "app/FrameRateMeter.h"

namespace orvanth {

void FrameRateMeter::setFirstText(std::uint8_t keyCharacter) {
    text_[0] = static_cast<char>(keyCharacter);
    length_ = 1;
}

void FrameRateMeter::startBlock(std::uint8_t tick) {
    frameCounter_ = 0;
    tickReference_ = tick;
}

bool FrameRateMeter::countFrame() {
    ++frameCounter_;
    return frameCounter_ == BLOCK_FRAMES;
}

void FrameRateMeter::endBlock(std::uint8_t tick) {
    std::int32_t elapsed = static_cast<std::int32_t>(tick) - tickReference_;
    // The byte wraps at 256: from 250 to 1 the difference is -249, and adding 256 gives 7.
    if (elapsed < 0) {
        elapsed += 256;
    }
    if (elapsed > 0) {
        length_ = static_cast<std::uint8_t>(formatRate(elapsed, text_));
    }
}

int FrameRateMeter::formatRate(std::int32_t elapsed, char* out) {
    // Integer division drops the rest: 11 ticks give 3309, so whole is 33, hundredths is 9 and the
    // text "33.09  ".
    const std::int32_t rate = RATE_NUMERATOR / elapsed;
    const std::int32_t whole = rate / 100;
    const std::int32_t hundredths = rate - whole * 100;

    // Digits of the whole part, most significant first (at most 5).
    char digits[6];
    int count = 0;
    std::int32_t rest = whole;
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);

    int length = 0;
    while (count > 0) {
        out[length++] = digits[--count];
    }
    out[length++] = '.';
    out[length++] = static_cast<char>('0' + hundredths / 10);
    out[length++] = static_cast<char>('0' + hundredths % 10);
    out[length++] = ' ';
    out[length++] = ' ';
    return length;
}

}  // namespace orvanth
