/*
 * Turns the emulated screen into PNG bytes, choosing by video mode between a palette picture and a
 * true-colour picture of the rendered text. The constructor fixes the graphics picture's size and
 * pixel shape; each graphics call then refills the palette and pixels of the shared picture_. The
 * text path borrows that fixed size when it is to match the graphics.
 */
#include "images/ScreenPng.h"

#include "images/DacPalette.h"
#include "pc/ScreenView.h"
#include "platform/Platform.h"

namespace orvanth {

namespace {

constexpr int WIDTH = Platform::SCREEN_WIDTH;
constexpr int HEIGHT = Platform::SCREEN_HEIGHT;

}  // namespace

ScreenPng::ScreenPng(PictureScale scale, TextPictureSize textSize)
    : scale_(scale), textLikeGraphics_(textSize == TextPictureSize::LikeGraphics) {
    picture_.width = WIDTH * scale_.blockWidth;
    picture_.height = HEIGHT * scale_.blockHeight;
    picture_.aspect = scale_.pixelAspect(WIDTH, HEIGHT);
    // Text takes the graphics size only if that picture's pixels are square: blocks of 5 x 6 turn
    // 320 x 200 into 1600 x 1200, which is 4:3.
    textLikeGraphics_ = textLikeGraphics_ && picture_.aspect.square();
}

const IndexedPicture& ScreenPng::graphicsPicture(const EmulatedPc& pc) {
    picture_.palette = toRgbPalette(pc.palette());
    picture_.pixels = pc.framebuffer();
    // Without scaling, picture_ points at what framebuffer() gave, and scaled_ is left alone.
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
    if (textLikeGraphics_) {
        scaledText_.resize(static_cast<std::size_t>(picture_.width) *
                           static_cast<std::size_t>(picture_.height));
        textScaler_.scale(text_.pixels(), {width, height}, scaledText_.data(),
                          {picture_.width, picture_.height}, picture_.width);
        return png_.encodeRgb(scaledText_.data(), picture_.width, picture_.height, {});
    }
    return png_.encodeRgb(text_.pixels().data(), width, height, screenPixelAspect(width, height));
}

}  // namespace orvanth
