/*
 * Finds what differs between the screen and a kept copy of the last one, and brings the copy up to
 * date in the same pass. take() sends a first picture, a new mode or a new graphics palette to
 * keepWhole() and reports the whole screen; otherwise takeGraphics() or takeText() adds rectangles
 * to the caller's regions. As the copy moves on with each call, a difference is reported once, and
 * the caller must use it then.
 */
#include "pc/ScreenChanges.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace orvanth {

namespace {

constexpr int WIDTH = Framebuffer::WIDTH;
constexpr int HEIGHT = Framebuffer::HEIGHT;
constexpr int COLUMNS = EmulatedPc::TEXT_COLUMNS;
constexpr int ROWS = EmulatedPc::TEXT_ROWS;
constexpr std::uint8_t ATTRIBUTE_BLINK = 0x80;
constexpr int WORD_PIXELS = ScreenChanges::WORD_PIXELS;
constexpr int ROW_WORDS = WIDTH / WORD_PIXELS;
// A word is compared as one 64-bit value, so it must be 8 pixels, and a row keeps one bit a word
// in 64 bits: 320 / 8 = 40 fit.
static_assert(WORD_PIXELS == 8 && WIDTH % WORD_PIXELS == 0 && ROW_WORDS <= 64);

// Word w of a row XORed with what it was, its first pixel in the lowest
// byte: a byte is not zero where its pixel changed.
std::uint64_t differingBytes(const std::uint8_t* now, const std::uint8_t* was, int w) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, now + w * WORD_PIXELS, WORD_PIXELS);
    std::memcpy(&b, was + w * WORD_PIXELS, WORD_PIXELS);
    std::uint64_t d = a ^ b;
    // changedSpan() counts zero bits to find pixels, so the first pixel has to be in the low byte
    // on a big-endian machine too.
    if constexpr (std::endian::native == std::endian::big) {
        d = __builtin_bswap64(d);
    }
    return d;
}

// One bit for each word (WORD_PIXELS pixels) of a row: set where the row
// differs from what it was.
std::uint64_t changedWords(const std::uint8_t* now, const std::uint8_t* was) {
    std::uint64_t words = 0;
    for (int w = 0; w < ROW_WORDS; ++w) {
        words |= static_cast<std::uint64_t>(differingBytes(now, was, w) != 0) << w;
    }
    return words;
}

// The first and last pixel that changed within words firstWord..endWord-1
// of a row, at least one of which changed.
void changedSpan(const std::uint8_t* now, const std::uint8_t* was, int firstWord, int endWord,
                 int& left, int& right) {
    // Neither loop has a bound: each stops at the changed word the caller promises. `right` comes
    // out one past the last changed pixel. With only pixel 3 of word 2 changed, d has bits among
    // 24 to 31, so left is 16 + 3 = 19 and right is 20.
    int w = firstWord;
    std::uint64_t d = differingBytes(now, was, w);
    while (d == 0) {
        d = differingBytes(now, was, ++w);
    }
    left = w * WORD_PIXELS + std::countr_zero(d) / 8;
    w = endWord - 1;
    d = differingBytes(now, was, w);
    while (d == 0) {
        d = differingBytes(now, was, --w);
    }
    right = w * WORD_PIXELS + (63 - std::countl_zero(d)) / 8 + 1;
}

// Positions count from 1. A cursor outside the screen has no cell and must not widen a row's span.
bool cursorOnScreen(int row, int column) {
    return row >= 1 && row <= ROWS && column >= 1 && column <= COLUMNS;
}

}  // namespace

void ScreenChanges::take(const ScreenView& screen, bool cursorShown, bool blinkingTextShown,
                         ChangedRegions& out) {
    out.clear();
    const bool graphics = screen.mode == VideoMode::Graphics320x200;
    // The palette matters to the graphics mode alone. It is compared only after the mode matched,
    // so palette_ then holds the last graphics palette.
    if (!valid_ || screen.mode != mode_ ||
        (graphics && !std::equal(palette_.begin(), palette_.end(), screen.palette->begin()))) {
        keepWhole(screen, cursorShown, blinkingTextShown);
        if (graphics) {
            out.setWhole(WIDTH, HEIGHT);
        } else {
            out.setWhole(COLUMNS, ROWS);
        }
        return;
    }
    if (graphics) {
        takeGraphics(screen, out);
    } else {
        takeText(screen, cursorShown, blinkingTextShown, out);
    }
}

// Copies only what the current mode shows. The other mode's copy goes stale, which does no harm
// because coming back to it is a mode change and copies it afresh.
void ScreenChanges::keepWhole(const ScreenView& screen, bool cursorShown, bool blinkingTextShown) {
    valid_ = true;
    mode_ = screen.mode;
    if (screen.mode == VideoMode::Graphics320x200) {
        std::memcpy(framebuffer_.data(), screen.framebuffer, framebuffer_.size());
        std::copy(screen.palette->begin(), screen.palette->end(), palette_.begin());
    } else {
        std::copy(screen.textCells, screen.textCells + TEXT_CELLS, cells_.begin());
        cursorRow_ = screen.cursorRow;
        cursorColumn_ = screen.cursorColumn;
        cursorShown_ = cursorShown;
        blinkingTextShown_ = blinkingTextShown;
    }
}

void ScreenChanges::takeGraphics(const ScreenView& screen, ChangedRegions& out) {
    for (int top = 0; top < HEIGHT; top += BAND_ROWS) {
        // Most bands are as they were, which a plain comparison of the
        // whole band finds fastest.
        if (std::memcmp(screen.framebuffer + top * WIDTH, framebuffer_.data() + top * WIDTH,
                        static_cast<std::size_t>(BAND_ROWS) * WIDTH) == 0) {
            continue;
        }
        // Which words of each row of the band changed, one bit a word.
        std::uint64_t rowWords[BAND_ROWS];
        std::uint64_t bandWords = 0;
        for (int r = 0; r < BAND_ROWS; ++r) {
            rowWords[r] = changedWords(screen.framebuffer + (top + r) * WIDTH,
                                       framebuffer_.data() + (top + r) * WIDTH);
            bandWords |= rowWords[r];
        }
        if (bandWords == 0) {
            continue;
        }
        // Runs of changed words, joined over short gaps, each trimmed to the
        // rows and pixels that changed.
        int word = 0;
        while (word < ROW_WORDS) {
            if (((bandWords >> word) & 1) == 0) {
                ++word;
                continue;
            }
            // `end` moves only on a changed word, so no run ends in a gap. With words 3, 4 and 6
            // changed and JOIN_GAP_WORDS 0, the runs are 3 to 4 and 6 alone; 1 would join them.
            int end = word;
            int gap = 0;
            for (int w = word; w < ROW_WORDS && gap <= JOIN_GAP_WORDS; ++w) {
                if (((bandWords >> w) & 1) != 0) {
                    end = w + 1;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            out.add(trimmed(screen, top, rowWords, word, end));
            word = end;
        }
        // The copy is updated only after every run is trimmed, since trimmed() still compares with
        // the old pixels; sooner, changedSpan() would find no difference to stop at.
        for (int r = 0; r < BAND_ROWS; ++r) {
            if (rowWords[r] != 0) {
                std::memcpy(framebuffer_.data() + (top + r) * WIDTH,
                            screen.framebuffer + (top + r) * WIDTH, WIDTH);
            }
        }
    }
}

PictureRect ScreenChanges::trimmed(const ScreenView& screen, int top, const std::uint64_t* rowWords,
                                   int firstWord, int endWord) const {
    // Bits firstWord to endWord - 1: words 3 and 4 give binary 11000. A full 64 is handled apart
    // because shifting a 64-bit value by 64 is undefined.
    const std::uint64_t run =
        (endWord - firstWord == 64 ? ~std::uint64_t{0}
                                   : ((std::uint64_t{1} << (endWord - firstWord)) - 1))
        << firstWord;
    // Both edges start at the opposite end so that the first changed row sets them. In the band at
    // 10, pixel 19 changed in row 10 and pixel 22 in row 11 give {19, 10, 4, 2}.
    int left = endWord * WORD_PIXELS;
    int right = firstWord * WORD_PIXELS;
    int firstRow = -1;
    int lastRow = -1;
    for (int r = 0; r < BAND_ROWS; ++r) {
        if ((rowWords[r] & run) == 0) {
            continue;
        }
        int rowLeft = 0;
        int rowRight = 0;
        changedSpan(screen.framebuffer + (top + r) * WIDTH, framebuffer_.data() + (top + r) * WIDTH,
                    firstWord, endWord, rowLeft, rowRight);
        left = std::min(left, rowLeft);
        right = std::max(right, rowRight);
        if (firstRow < 0) {
            firstRow = top + r;
        }
        lastRow = top + r;
    }
    return {left, firstRow, right - left, lastRow + 1 - firstRow};
}

void ScreenChanges::takeText(const ScreenView& screen, bool cursorShown, bool blinkingTextShown,
                             ChangedRegions& out) {
    const bool blinkTurned = blinkingTextShown != blinkingTextShown_;
    // The cursor's old and new cells, where it was or is shown and moved or
    // turned.
    const bool cursorChanged = cursorShown != cursorShown_ || screen.cursorRow != cursorRow_ ||
                               screen.cursorColumn != cursorColumn_;
    for (int row = 0; row < ROWS; ++row) {
        // A row gives at most one rectangle, from its first changed cell to its last: changes in
        // columns 5 and 9 give {5, row, 5, 1}.
        int first = COLUMNS;
        int end = 0;
        for (int column = 0; column < COLUMNS; ++column) {
            const int i = row * COLUMNS + column;
            const TextCell& now = screen.textCells[i];
            TextCell& was = cells_[static_cast<std::size_t>(i)];
            const bool blinks = blinkTurned && (now.attribute & ATTRIBUTE_BLINK) != 0;
            if (now != was || blinks) {
                was = now;
                first = std::min(first, column);
                end = column + 1;
            }
        }
        // Called for the old and the new position, so the cursor is wiped where it was and drawn
        // where it is. Its 1-based column 10 gives first 9 and end 10.
        const auto markCursor = [&](int cursorRow, int cursorColumn, bool shown) {
            if (cursorChanged && shown && cursorOnScreen(cursorRow, cursorColumn) &&
                cursorRow - 1 == row) {
                first = std::min(first, cursorColumn - 1);
                end = std::max(end, cursorColumn);
            }
        };
        markCursor(cursorRow_, cursorColumn_, cursorShown_);
        markCursor(screen.cursorRow, screen.cursorColumn, cursorShown);
        if (end > first) {
            out.add({first, row, end - first, 1});
        }
    }
    // Stored after the loop because every row still needs the old position.
    cursorRow_ = screen.cursorRow;
    cursorColumn_ = screen.cursorColumn;
    cursorShown_ = cursorShown;
    blinkingTextShown_ = blinkingTextShown;
}

}  // namespace orvanth
