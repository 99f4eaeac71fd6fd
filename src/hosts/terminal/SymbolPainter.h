#pragma once

#include <vector>

#include "hosts/terminal/CellSymbol.h"
#include "hosts/terminal/PicturePainter.h"
#include "pc/Framebuffer.h"

namespace orvanth {

// The picture as Unicode block symbols in colour, for terminals that show no
// pixels. Only the cells that the changed regions touch are looked at; each
// is seen as 2 x 6 samples of the PC's pixels, whose best block, quadrant or
// sextant symbol and two colours CellSymbol picks, and it is written only
// when it came out different from what the terminal shows. The colours are
// the palette's own, in 24-bit colour or as the colour cube's nearest of the
// same hue. The same picture always makes the same cells, and nothing is
// allocated while the picture changes.
class SymbolPainter final : public PicturePainter {
public:
    enum class Colours { TrueColour, Palette256 };

    explicit SymbolPainter(Colours colours) : colours_(colours) {}

    void paint(const std::uint8_t* framebuffer, const std::array<PaletteEntry, 256>& palette,
               const PictureLayout& layout, const ChangedRegions& changes,
               std::string& out) override;

    // One cell per PC pixel each way: the symbols then give each PC pixel
    // 2 x 3 of theirs, and more cells would show nothing more.
    PictureLimit largestPicture() const override {
        return {Framebuffer::WIDTH, Framebuffer::HEIGHT};
    }

private:
    // A cell as the terminal shows it: its colours as written, 0x00RRGGBB or
    // an index of the 256 colours; a blank's foreground is its background.
    struct Cell {
        char32_t symbol = 0;
        std::uint32_t foreground = 0xFFFFFFFF;
        std::uint32_t background = 0xFFFFFFFF;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // A span of source pixels [begin, end).
    struct Span {
        std::int16_t begin = 0;
        std::int16_t end = 0;
    };

    void prepare(const PictureLayout& layout);
    void takePalette(const std::array<PaletteEntry, 256>& palette);
    void markChanged(const ChangedRegions& changes);
    void sample(const std::uint8_t* framebuffer, int column, int row,
                CellSymbol::Samples& samples) const;
    void appendColours(std::string& out, const Cell& cell, bool foreground, bool background) const;
    void appendColour(std::string& out, bool foreground, std::uint32_t colour) const;

    Colours colours_;
    int columns_ = 0;
    int rows_ = 0;
    // The cell column of each source column and the cell row of each source
    // row, and the spans of the samples: two a cell column, six a cell row.
    std::array<std::int16_t, Framebuffer::WIDTH> columnOf_{};
    std::array<std::int16_t, Framebuffer::HEIGHT> rowOf_{};
    std::array<Span, Framebuffer::WIDTH * CellSymbol::SAMPLE_COLUMNS> sampleColumns_{};
    std::array<Span, Framebuffer::HEIGHT * CellSymbol::SAMPLE_ROWS> sampleRows_{};
    // The palette's colours, how bright each is, and each as written.
    std::array<std::uint32_t, 256> rgb_{};
    std::array<int, 256> brightness_{};
    std::array<std::uint32_t, 256> written_{};
    // The cells to look at, and in each row the first and past the last of them.
    std::vector<std::uint8_t> changed_;
    std::array<std::int16_t, Framebuffer::HEIGHT> firstChanged_{};
    std::array<std::int16_t, Framebuffer::HEIGHT> endChanged_{};
    std::vector<Cell> cells_;  // as last written; sized when the layout changes
};

}  // namespace orvanth
