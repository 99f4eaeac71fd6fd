/*
 * Draws the framebuffer as coloured characters, sending just the cells that differ from those last
 * written. A paint rebuilds the pixel-to-cell tables if the cell counts differ, refreshes the
 * colour tables, then turns the changed rectangles into cell flags; marking must follow the
 * rebuild because it uses those tables and the flag array sized there. Each flagged cell is
 * sampled, given a symbol and two colours, and compared with its remembered copy.
 */
#include "hosts/terminal/SymbolPainter.h"

#include <algorithm>

#include "hosts/terminal/ColourCube.h"
#include "pc/ScreenRenderer.h"
#include "text/Utf8.h"

namespace orvanth {

namespace {

// Cuts `size` source pixels into `cells` cells and each cell into `parts`
// samples: `cellOf` gets the cell of each source pixel, `spans` the source
// pixels of each sample. Every pixel of a cell is in one of its samples at
// least, and a sample narrower than a pixel takes the one it lies in.
template <std::size_t SIZE, std::size_t SPANS, typename Span>
void cut(int cells, int parts, std::array<std::int16_t, SIZE>& cellOf,
         std::array<Span, SPANS>& spans) {
    const int size = static_cast<int>(SIZE);
    for (int c = 0; c < cells; ++c) {
        // Integer division puts neighbouring cells edge to edge: 10 pixels in 4 cells begin at 0,
        // 2, 5 and 7. There must be no more cells than pixels, or some cell would be empty and the
        // sample limits below would break.
        const int cellBegin = c * size / cells;
        const int cellEnd = (c + 1) * size / cells;
        for (int x = cellBegin; x < cellEnd; ++x) {
            cellOf[static_cast<std::size_t>(x)] = static_cast<std::int16_t>(c);
        }
        for (int k = 0; k < parts; ++k) {
            // With 10 pixels, 10 cells and 2 parts, the samples of cell 3 begin at 6 * 10 / 20 and
            // 7 * 10 / 20, both 3, and end at 4, so they share that pixel. The limits keep a
            // sample non-empty and inside its cell.
            const int begin = std::min((parts * c + k) * size / (parts * cells), cellEnd - 1);
            const int end = std::min(
                cellEnd, std::max(begin + 1, (parts * c + k + 1) * size / (parts * cells)));
            spans[static_cast<std::size_t>(c * parts + k)] = {static_cast<std::int16_t>(begin),
                                                              static_cast<std::int16_t>(end)};
        }
    }
}

constexpr char32_t BLANK = U' ';

}  // namespace

// Caps the grid at one cell per source pixel, which the cutting needs, and forgets the remembered
// cells and pending marks, since their indices depend on the column count.
void SymbolPainter::prepare(const PictureLayout& layout) {
    columns_ = std::min(layout.columns, Framebuffer::WIDTH);
    rows_ = std::min(layout.rows, Framebuffer::HEIGHT);
    cut(columns_, CellSymbol::SAMPLE_COLUMNS, columnOf_, sampleColumns_);
    cut(rows_, CellSymbol::SAMPLE_ROWS, rowOf_, sampleRows_);
    const auto cellCount = static_cast<std::size_t>(columns_ * rows_);
    cells_.assign(cellCount, Cell{});
    changed_.assign(cellCount, 0);
    std::fill(firstChanged_.begin(), firstChanged_.end(), std::int16_t{0});
    std::fill(endChanged_.begin(), endChanged_.end(), std::int16_t{0});
}

void SymbolPainter::takePalette(const std::array<PaletteEntry, 256>& palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::uint32_t rgb = ScreenRenderer::toXrgb(palette[i]) & 0xFFFFFF;
        rgb_[i] = rgb;
        brightness_[i] =
            static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
        written_[i] = colours_ == Colours::TrueColour
                          ? rgb
                          : static_cast<std::uint32_t>(ColourCube::indexOf(rgb));
    }
}

void SymbolPainter::markChanged(const ChangedRegions& changes) {
    for (const PictureRect& rect : changes.rects()) {
        const int left = std::clamp(rect.x, 0, Framebuffer::WIDTH - 1);
        const int right = std::clamp(rect.right() - 1, 0, Framebuffer::WIDTH - 1);
        const int top = std::clamp(rect.y, 0, Framebuffer::HEIGHT - 1);
        const int bottom = std::clamp(rect.bottom() - 1, 0, Framebuffer::HEIGHT - 1);
        const int firstColumn = columnOf_[static_cast<std::size_t>(left)];
        const int endColumn = columnOf_[static_cast<std::size_t>(right)] + 1;
        for (int row = rowOf_[static_cast<std::size_t>(top)];
             row <= rowOf_[static_cast<std::size_t>(bottom)]; ++row) {
            const auto r = static_cast<std::size_t>(row);
            // An end of 0 means an untouched row, as a marked one ends at 1 or more.
            if (endChanged_[r] == 0) {
                firstChanged_[r] = static_cast<std::int16_t>(firstColumn);
                endChanged_[r] = static_cast<std::int16_t>(endColumn);
            } else {
                firstChanged_[r] =
                    std::min(firstChanged_[r], static_cast<std::int16_t>(firstColumn));
                endChanged_[r] = std::max(endChanged_[r], static_cast<std::int16_t>(endColumn));
            }
            // A row's range may span gaps between rectangles, so the flags tell which cells in it
            // were touched: marks at columns 2 and 9 give the range 2 to 10 with two flags set.
            std::fill_n(changed_.begin() + row * columns_ + firstColumn, endColumn - firstColumn,
                        std::uint8_t{1});
        }
    }
}

void SymbolPainter::sample(const std::uint8_t* framebuffer, int column, int row,
                           CellSymbol::Samples& samples) const {
    // Each sample is the brightest pixel of its span, so that a line thinner
    // than a sample still shows.
    for (int i = 0; i < CellSymbol::SAMPLE_ROWS; ++i) {
        const Span rows = sampleRows_[static_cast<std::size_t>(row * CellSymbol::SAMPLE_ROWS + i)];
        for (int j = 0; j < CellSymbol::SAMPLE_COLUMNS; ++j) {
            const Span columns =
                sampleColumns_[static_cast<std::size_t>(column * CellSymbol::SAMPLE_COLUMNS + j)];
            // Starting from a real pixel makes the result a palette index that occurs in the span;
            // on equal brightness the earlier pixel stays.
            std::uint8_t best = framebuffer[rows.begin * Framebuffer::WIDTH + columns.begin];
            for (int y = rows.begin; y < rows.end; ++y) {
                const std::uint8_t* line = framebuffer + y * Framebuffer::WIDTH;
                for (int x = columns.begin; x < columns.end; ++x) {
                    if (brightness_[line[x]] > brightness_[best]) {
                        best = line[x];
                    }
                }
            }
            samples[static_cast<std::size_t>(i * CellSymbol::SAMPLE_COLUMNS + j)] = best;
        }
    }
}

// Takes the colour in the form the palette step stored, so 0xFF8000 becomes 2;255;128;0 while
// index 208 becomes 5;208. The caller adds the sequence's start and final byte.
void SymbolPainter::appendColour(std::string& out, bool foreground, std::uint32_t colour) const {
    out += foreground ? "38;" : "48;";
    if (colours_ == Colours::TrueColour) {
        out += "2;";
        appendNumber(out, static_cast<int>((colour >> 16) & 0xFF));
        out += ';';
        appendNumber(out, static_cast<int>((colour >> 8) & 0xFF));
        out += ';';
        appendNumber(out, static_cast<int>(colour & 0xFF));
    } else {
        out += "5;";
        appendNumber(out, static_cast<int>(colour));
    }
}

// At least one flag must be set: with neither, the sequence would have no parameters, which resets
// the terminal's attributes.
void SymbolPainter::appendColours(std::string& out, const Cell& cell, bool foreground,
                                  bool background) const {
    // One sequence for both colours where both change.
    out += "\x1b[";
    if (foreground) {
        appendColour(out, true, cell.foreground);
    }
    if (background) {
        if (foreground) {
            out += ';';
        }
        appendColour(out, false, cell.background);
    }
    out += 'm';
}

void SymbolPainter::paint(const std::uint8_t* framebuffer,
                          const std::array<PaletteEntry, 256>& palette, const PictureLayout& layout,
                          const ChangedRegions& changes, std::string& out) {
    if (changes.empty()) {
        return;
    }
    // Compared after the same capping as when stored; the raw size of a larger terminal would
    // differ on each paint and throw the remembered cells away.
    if (columns_ != std::min(layout.columns, Framebuffer::WIDTH) ||
        rows_ != std::min(layout.rows, Framebuffer::HEIGHT)) {
        prepare(layout);
    }
    takePalette(palette);
    if (changes.whole()) {
        // The terminal shows nothing of ours: every cell is written.
        std::fill(cells_.begin(), cells_.end(), Cell{});
    }
    markChanged(changes);
    std::uint32_t penForeground = 0xFFFFFFFF;  // not known until set
    std::uint32_t penBackground = 0xFFFFFFFF;
    bool wrote = false;
    CellSymbol::Samples samples{};
    for (int y = 0; y < rows_; ++y) {
        const auto r = static_cast<std::size_t>(y);
        const int first = firstChanged_[r];
        const int end = endChanged_[r];
        firstChanged_[r] = 0;
        endChanged_[r] = 0;
        int nextColumn = -1;  // where the terminal's cursor stands after the last write
        for (int x = first; x < end; ++x) {
            std::uint8_t& changed = changed_[static_cast<std::size_t>(y * columns_ + x)];
            if (changed == 0) {
                continue;
            }
            changed = 0;
            sample(framebuffer, x, y, samples);
            const CellSymbol::Choice choice = CellSymbol::of(samples, rgb_);
            Cell cell{choice.symbol, written_[choice.foreground], written_[choice.background]};
            if (cell.foreground == cell.background) {
                cell.symbol = BLANK;  // two colours that are written alike show one
            }
            // A blank shows no foreground, so it takes a fixed one; otherwise two blanks that look
            // alike would compare as different and be sent again.
            if (cell.symbol == BLANK) {
                cell.foreground = cell.background;
            }
            Cell& last = cells_[static_cast<std::size_t>(y * columns_ + x)];
            if (cell == last) {
                continue;
            }
            last = cell;
            // The first write in a row needs an absolute move. After column 5 is written the
            // cursor is at 6, so a next change at 9 skips with a count of 3, and one at 7 omits
            // the count, which defaults to 1.
            if (nextColumn < 0) {
                appendMoveTo(out, layout.row + y, layout.column + x);
            } else if (nextColumn != x) {
                out += "\x1b[";  // forward over the cells that stay
                if (x - nextColumn > 1) {
                    appendNumber(out, x - nextColumn);
                }
                out += 'C';
            }
            // A blank leaves the foreground pen as it was, so a later symbol in that colour needs
            // no new foreground.
            const bool foreground = cell.symbol != BLANK && cell.foreground != penForeground;
            const bool background = cell.background != penBackground;
            if (foreground || background) {
                appendColours(out, cell, foreground, background);
            }
            if (foreground) {
                penForeground = cell.foreground;
            }
            penBackground = cell.background;
            Utf8::append(out, cell.symbol);
            nextColumn = x + 1;
            wrote = true;
        }
    }
    // Resets the colours so that later output does not inherit them, which is why each paint
    // starts with its pens unknown.
    if (wrote) {
        out += "\x1b[0m";
    }
}

}  // namespace orvanth
