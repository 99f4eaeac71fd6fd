#include "images/ScreenPng.h"

#include "images/DacPalette.h"
#include "pc/ScreenView.h"
#include "platform/Platform.h"

namespace orvanth {

namespace {

constexpr int WIDTH = Platform::SCREEN_WIDTH;
constexpr int HEIGHT = Platform::SCREEN_HEIGHT;

}  // namespace

ScreenPng::ScreenPng(PictureScale scale) : scale_(scale) {
    picture_.width = WIDTH * scale_.blockWidth;
    picture_.height = HEIGHT * scale_.blockHeight;
    picture_.aspect = scale_.pixelAspect(WIDTH, HEIGHT);
}

const IndexedPicture& ScreenPng::graphicsPicture(const EmulatedPc& pc) {
    picture_.palette = toRgbPalette(pc.palette());
    picture_.pixels = pc.framebuffer();
    if (!scale_.unscaled()) {
        scaleIndexed(pc.framebuffer(), WIDTH, HEIGHT, scale_, scaled_);
        picture_.pixels = scaled_.data();
    }
    return picture_;
}

const std::vector<std::uint8_t>& ScreenPng::encode(const IndexedPicture& picture) {
    return png_.encodeIndexed(picture.pixels, picture.width, picture.height, picture.palette,
                              picture.aspect);
}

const std::vector<std::uint8_t>& ScreenPng::encode(const EmulatedPc& pc,
                                                   std::uint64_t nanoseconds) {
    if (pc.mode() != VideoMode::Text80x25) {
        return encode(graphicsPicture(pc));
    }
    text_.render(ScreenView::of(pc), nanoseconds);
    const int width = text_.size().width;
    const int height = text_.size().height;
    return png_.encodeRgb(text_.pixels().data(), width, height, screenPixelAspect(width, height));
}

}  // namespace orvanth
