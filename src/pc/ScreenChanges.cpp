#include "pc/ScreenChanges.h"

#include <algorithm>
#include <cstring>

namespace orvanth {

namespace {

constexpr int WIDTH = Framebuffer::WIDTH;
constexpr int HEIGHT = Framebuffer::HEIGHT;
constexpr int COLUMNS = EmulatedPc::TEXT_COLUMNS;
constexpr int ROWS = EmulatedPc::TEXT_ROWS;
constexpr std::uint8_t ATTRIBUTE_BLINK = 0x80;

// The first and one past the last byte where two rows differ, word by word
// from each end. False when they are the same.
bool differingSpan(const std::uint8_t* now, const std::uint8_t* was, int& first, int& end) {
    constexpr int WORD = sizeof(std::uint64_t);
    static_assert(WIDTH % WORD == 0);
    int left = 0;
    for (;; left += WORD) {
        if (left == WIDTH) {
            return false;
        }
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, now + left, WORD);
        std::memcpy(&b, was + left, WORD);
        if (a != b) {
            break;
        }
    }
    int right = WIDTH;
    for (;; right -= WORD) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, now + right - WORD, WORD);
        std::memcpy(&b, was + right - WORD, WORD);
        if (a != b) {
            break;
        }
    }
    while (now[left] == was[left]) {
        ++left;
    }
    while (now[right - 1] == was[right - 1]) {
        --right;
    }
    first = left;
    end = right;
    return true;
}

bool cursorOnScreen(int row, int column) {
    return row >= 1 && row <= ROWS && column >= 1 && column <= COLUMNS;
}

}  // namespace

void ScreenChanges::take(const ScreenView& screen, bool cursorShown, bool blinkingTextShown,
                         ChangedRegions& out) {
    out.clear();
    const bool graphics = screen.mode == VideoMode::Graphics320x200;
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
        int left = WIDTH;
        int right = 0;
        int firstRow = -1;
        int lastRow = -1;
        for (int y = top; y < top + BAND_ROWS; ++y) {
            const std::uint8_t* now = screen.framebuffer + y * WIDTH;
            std::uint8_t* was = framebuffer_.data() + y * WIDTH;
            int first = 0;
            int end = 0;
            if (!differingSpan(now, was, first, end)) {
                continue;
            }
            std::memcpy(was + first, now + first, static_cast<std::size_t>(end - first));
            left = std::min(left, first);
            right = std::max(right, end);
            if (firstRow < 0) {
                firstRow = y;
            }
            lastRow = y;
        }
        if (firstRow >= 0) {
            out.add({left, firstRow, right - left, lastRow + 1 - firstRow});
        }
    }
}

void ScreenChanges::takeText(const ScreenView& screen, bool cursorShown, bool blinkingTextShown,
                             ChangedRegions& out) {
    const bool blinkTurned = blinkingTextShown != blinkingTextShown_;
    // The cursor's old and new cells, where it was or is shown and moved or
    // turned.
    const bool cursorChanged = cursorShown != cursorShown_ || screen.cursorRow != cursorRow_ ||
                               screen.cursorColumn != cursorColumn_;
    for (int row = 0; row < ROWS; ++row) {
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
    cursorRow_ = screen.cursorRow;
    cursorColumn_ = screen.cursorColumn;
    cursorShown_ = cursorShown;
    blinkingTextShown_ = blinkingTextShown;
}

}  // namespace orvanth
