#include "hosts/terminal/SymbolPainter.h"

#include <chafa.h>

#include "hosts/terminal/ColourCube.h"
#include "pc/ScreenRenderer.h"
#include "text/Utf8.h"

namespace orvanth {

namespace {
// How hard libchafa looks for each cell's best symbol (0 to 1): thin lines on
// black need little search, and the picture changes 70 times a second.
constexpr float WORK_FACTOR = 0.1f;
}  // namespace

SymbolPainter::SymbolPainter(Colours colours) : colours_(colours) {
    // One thread: libchafa's helpers would take more of the machine than
    // they save, and a picture that comes late is only dropped.
    chafa_set_n_threads(1);
}

SymbolPainter::~SymbolPainter() {
    if (canvas_ != nullptr) {
        chafa_canvas_unref(canvas_);
    }
}

void SymbolPainter::prepare(const PictureLayout& layout) {
    if (canvas_ != nullptr && columns_ == layout.columns && rows_ == layout.rows) {
        return;
    }
    if (canvas_ != nullptr) {
        chafa_canvas_unref(canvas_);
    }
    columns_ = layout.columns;
    rows_ = layout.rows;
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    // Whole, half and quarter blocks: every terminal font has them.
    chafa_symbol_map_add_by_tags(
        symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD |
                                              CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_SPACE));
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, columns_, rows_);
    chafa_canvas_config_set_cell_geometry(config, layout.cellWidth, layout.cellHeight);
    // The symbols and their colours are chosen in 24-bit colour in either
    // mode: the library's own choice of 256 colours takes the nearest of all,
    // and for the dim reds of cells that a line only crosses that is a grey.
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_symbol_map(config, symbols);
    // The picture's colours as they are: no contrast or saturation boost.
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_work_factor(config, WORK_FACTOR);
    canvas_ = chafa_canvas_new(config);
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(symbols);
    cells_.assign(static_cast<std::size_t>(columns_ * rows_), Cell{});
}

void SymbolPainter::appendColour(std::string& out, bool foreground, int colour) const {
    out += foreground ? "\x1b[38;" : "\x1b[48;";
    if (colours_ == Colours::TrueColour) {
        out += "2;";
        appendNumber(out, (colour >> 16) & 0xFF);
        out += ';';
        appendNumber(out, (colour >> 8) & 0xFF);
        out += ';';
        appendNumber(out, colour & 0xFF);
    } else {
        out += "5;";
        appendNumber(out, colour);
    }
    out += 'm';
}

void SymbolPainter::paint(const std::uint8_t* framebuffer,
                          const std::array<PaletteEntry, 256>& palette, const PictureLayout& layout,
                          const ChangedRegions& changes, std::string& out) {
    if (changes.empty()) {
        return;
    }
    const bool resized = canvas_ == nullptr || columns_ != layout.columns || rows_ != layout.rows;
    prepare(layout);
    if (resized || changes.whole()) {
        std::fill(cells_.begin(), cells_.end(), Cell{});
    }
    std::size_t at = 0;
    for (int i = 0; i < Framebuffer::SIZE; ++i) {
        const std::uint32_t pixel = ScreenRenderer::toXrgb(palette[framebuffer[i]]);
        rgb_[at++] = static_cast<std::uint8_t>(pixel >> 16);
        rgb_[at++] = static_cast<std::uint8_t>(pixel >> 8);
        rgb_[at++] = static_cast<std::uint8_t>(pixel);
    }
    chafa_canvas_draw_all_pixels(canvas_, CHAFA_PIXEL_RGB8, rgb_.data(), Framebuffer::WIDTH,
                                 Framebuffer::HEIGHT, Framebuffer::WIDTH * 3);
    int penForeground = -2;
    int penBackground = -2;
    for (int y = 0; y < rows_; ++y) {
        int nextColumn = -1;  // where the terminal's cursor stands after the last write
        for (int x = 0; x < columns_; ++x) {
            Cell cell;
            cell.symbol = chafa_canvas_get_char_at(canvas_, x, y);
            chafa_canvas_get_colors_at(canvas_, x, y, &cell.foreground, &cell.background);
            if (colours_ == Colours::Palette256) {
                cell.foreground = ColourCube::indexOf(static_cast<std::uint32_t>(cell.foreground));
                cell.background = ColourCube::indexOf(static_cast<std::uint32_t>(cell.background));
            }
            if (cell.symbol == U' ') {
                cell.foreground = cell.background;  // a blank shows no foreground
            }
            Cell& last = cells_[static_cast<std::size_t>(y * columns_ + x)];
            if (cell == last) {
                continue;
            }
            last = cell;
            if (nextColumn != x) {
                appendMoveTo(out, layout.row + y, layout.column + x);
            }
            if (cell.foreground != penForeground && cell.symbol != U' ') {
                appendColour(out, true, cell.foreground);
                penForeground = cell.foreground;
            }
            if (cell.background != penBackground) {
                appendColour(out, false, cell.background);
                penBackground = cell.background;
            }
            Utf8::append(out, cell.symbol);
            nextColumn = x + 1;
        }
    }
    out += "\x1b[0m";
}

}  // namespace orvanth
