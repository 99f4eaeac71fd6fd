#pragma once

#include <vector>

#include "hosts/terminal/PicturePainter.h"
#include "pc/Framebuffer.h"

struct ChafaCanvas;

namespace orvanth {

// The picture as Unicode block symbols in colour, for terminals that show no
// pixels: libchafa picks each cell's symbol and its two colours, and only the
// cells that came out different from the last picture are written.
class SymbolPainter final : public PicturePainter {
public:
    enum class Colours { TrueColour, Palette256 };

    explicit SymbolPainter(Colours colours);
    ~SymbolPainter() override;
    SymbolPainter(const SymbolPainter&) = delete;
    SymbolPainter& operator=(const SymbolPainter&) = delete;

    void paint(const std::uint8_t* framebuffer, const std::array<PaletteEntry, 256>& palette,
               const PictureLayout& layout, const ChangedRegions& changes,
               std::string& out) override;

    // One cell per PC pixel each way: the quarter blocks then give each PC
    // pixel 2 x 2 of theirs, and more cells would show nothing more while
    // the library's work and memory grow with them (it keeps 8 x 8 pixels of
    // every cell).
    PictureLimit largestPicture() const override {
        return {Framebuffer::WIDTH, Framebuffer::HEIGHT};
    }

private:
    struct Cell {
        char32_t symbol = 0;
        int foreground = -1;
        int background = -1;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    void prepare(const PictureLayout& layout);
    void appendColour(std::string& out, bool foreground, int colour) const;

    Colours colours_;
    ChafaCanvas* canvas_ = nullptr;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;  // as last written; sized when the layout changes
    std::array<std::uint8_t, Framebuffer::SIZE * 3> rgb_{};
};

}  // namespace orvanth
