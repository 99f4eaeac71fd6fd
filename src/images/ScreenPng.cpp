#include "images/ScreenPng.h"

#include "images/DacPalette.h"
#include "images/PictureShape.h"
#include "pc/ScreenView.h"

namespace orvanth {

const std::vector<std::uint8_t>& ScreenPng::encode(const EmulatedPc& pc,
                                                   std::uint64_t nanoseconds) {
    if (pc.mode() != VideoMode::Text80x25) {
        constexpr int WIDTH = Platform::SCREEN_WIDTH;
        constexpr int HEIGHT = Platform::SCREEN_HEIGHT;
        return png_.encodeIndexed(pc.framebuffer(), WIDTH, HEIGHT, toRgbPalette(pc.palette()),
                                  screenPixelAspect(WIDTH, HEIGHT));
    }
    text_.render(ScreenView::of(pc), nanoseconds);
    const int width = text_.size().width;
    const int height = text_.size().height;
    return png_.encodeRgb(text_.pixels().data(), width, height, screenPixelAspect(width, height));
}

}  // namespace orvanth
