#include "hosts/terminal/SixelPainter.h"

#include <algorithm>
#include <bitset>

#include "pc/Framebuffer.h"

namespace orvanth {

namespace {

constexpr int SIXEL_ROWS = 6;
constexpr char SIXEL_BASE = '?';

// Each image costs its header and a colour register for every colour it
// holds, some hundreds of bytes, about what 20 cells of lines on black cost
// to draw: images join while their joint box takes in at most this many
// cells more. Widened to whole cells, the screen's thin pieces overlap and
// would be drawn over each other; joined, a turning craft takes less than
// half the bytes (docs/PERFORMANCE.md).
constexpr int GROUP_SLACK_CELLS = 20;

// One band's source rows and columns, looked up once for all its colours.
struct BandSource {
    std::array<const std::uint8_t*, SIXEL_ROWS> rows{};
    int rowCount = 0;
};

void appendRun(std::string& out, char code, int count) {
    if (count > 3) {
        out += '!';
        appendNumber(out, count);
        out += code;
    } else {
        out.append(static_cast<std::size_t>(count), code);
    }
}

}  // namespace

int SixelPainter::percentOf(std::uint8_t sixBit) { return (sixBit * 100 + 31) / 63; }

void SixelPainter::appendImage(const std::uint8_t* framebuffer,
                               const std::array<PaletteEntry, 256>& palette,
                               const PictureLayout& layout, int left, int top, int right,
                               int bottom, std::string& out) {
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_WIDTH) {
        return;
    }
    // Source column of each picture column, once.
    std::bitset<256> used;
    for (int x = 0; x < width; ++x) {
        sourceColumn_[static_cast<std::size_t>(x)] =
            static_cast<std::int16_t>(layout.sourceXOf(left + x));
    }
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = framebuffer + layout.sourceYOf(y) * Framebuffer::WIDTH;
        for (int x = 0; x < width; ++x) {
            used.set(row[sourceColumn_[static_cast<std::size_t>(x)]]);
        }
    }
    // Pixel aspect 1:1, pixels without a colour left alone, the raster size.
    out += "\x1bP0;1;0q\"1;1;";
    appendNumber(out, width);
    out += ';';
    appendNumber(out, height);
    // Colour registers are numbered from 0 in the order of the palette, so
    // that a terminal with only a few registers still has one for each.
    std::array<int, 256> registerOf{};
    int registers = 0;
    for (int colour = 0; colour < 256; ++colour) {
        if (!used.test(static_cast<std::size_t>(colour))) {
            continue;
        }
        registerOf[static_cast<std::size_t>(colour)] = registers;
        const PaletteEntry& entry = palette[static_cast<std::size_t>(colour)];
        out += '#';
        appendNumber(out, registers++);
        out += ";2;";
        appendNumber(out, percentOf(entry.red));
        out += ';';
        appendNumber(out, percentOf(entry.green));
        out += ';';
        appendNumber(out, percentOf(entry.blue));
    }
    for (int bandTop = top; bandTop < bottom; bandTop += SIXEL_ROWS) {
        BandSource band;
        band.rowCount = std::min(SIXEL_ROWS, bottom - bandTop);
        std::bitset<256> inBand;
        for (int r = 0; r < band.rowCount; ++r) {
            const std::uint8_t* row =
                framebuffer + layout.sourceYOf(bandTop + r) * Framebuffer::WIDTH;
            band.rows[static_cast<std::size_t>(r)] = row;
            for (int x = 0; x < width; ++x) {
                inBand.set(row[sourceColumn_[static_cast<std::size_t>(x)]]);
            }
        }
        bool firstColour = true;
        for (int colour = 0; colour < 256; ++colour) {
            if (!inBand.test(static_cast<std::size_t>(colour))) {
                continue;
            }
            if (!firstColour) {
                out += '$';  // back to the band's first column for the next colour
            }
            firstColour = false;
            out += '#';
            appendNumber(out, registerOf[static_cast<std::size_t>(colour)]);
            char runCode = 0;
            int runLength = 0;
            int pendingBlank = 0;  // blank columns are only written before a mark
            for (int x = 0; x < width; ++x) {
                const int source = sourceColumn_[static_cast<std::size_t>(x)];
                int bits = 0;
                for (int r = 0; r < band.rowCount; ++r) {
                    if (band.rows[static_cast<std::size_t>(r)][source] == colour) {
                        bits |= 1 << r;
                    }
                }
                const char code = static_cast<char>(SIXEL_BASE + bits);
                if (code == runCode) {
                    ++runLength;
                    continue;
                }
                if (runLength > 0) {
                    if (runCode == SIXEL_BASE) {
                        pendingBlank += runLength;
                    } else {
                        appendRun(out, SIXEL_BASE, pendingBlank);
                        pendingBlank = 0;
                        appendRun(out, runCode, runLength);
                    }
                }
                runCode = code;
                runLength = 1;
            }
            if (runLength > 0 && runCode != SIXEL_BASE) {
                appendRun(out, SIXEL_BASE, pendingBlank);
                appendRun(out, runCode, runLength);
            }
        }
        out += '-';  // the next band
    }
    out += "\x1b\\";
}

void SixelPainter::paint(const std::uint8_t* framebuffer,
                         const std::array<PaletteEntry, 256>& palette, const PictureLayout& layout,
                         const ChangedRegions& changes, std::string& out) {
    const std::int64_t slack =
        std::int64_t{GROUP_SLACK_CELLS} * layout.cellWidth * layout.cellHeight;
    const auto widen = [&layout](const PictureRect& rect) {
        // Sixel images start at a cell's corner: widen to whole cells.
        int left = layout.pixelXOf(rect.x);
        int top = layout.pixelYOf(rect.y);
        left -= left % layout.cellWidth;
        top -= top % layout.cellHeight;
        const int right = std::min(layout.pixelWidth, layout.pixelXOf(rect.right()));
        const int bottom = std::min(layout.pixelHeight, layout.pixelYOf(rect.bottom()));
        return PictureRect{left, top, right - left, bottom - top};
    };
    for (const PictureRect& image : groups_.group(changes.rects(), slack, widen)) {
        appendMoveTo(out, layout.row + image.y / layout.cellHeight,
                     layout.column + image.x / layout.cellWidth);
        appendImage(framebuffer, palette, layout, image.x, image.y, image.right(), image.bottom(),
                    out);
    }
}

}  // namespace orvanth
