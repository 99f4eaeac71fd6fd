/*
 * Encodes pictures into an animated GIF through giflib, whose output comes back through writeBytes
 * into an OutputFile. The first addImage also writes the screen description and the loop
 * extension, so both stand ahead of the image data. Each giflib result passes through check(),
 * which turns a failure into an exception. finish() closes the encoder and commits the file, and
 * is to be called once, after the last image; without it the destructor discards the output.
 */
#include "capture/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <exception>

#include "capture/CaptureError.h"

namespace orvanth::capture {

namespace {

constexpr int COLOUR_RESOLUTION_BITS = 8;

void fillColourMap(ColorMapObject* map, const RgbPalette& palette) {
    for (int i = 0; i < 256; ++i) {
        map->Colors[i] = {palette[i].red, palette[i].green, palette[i].blue};
    }
}

}  // namespace

// giflib is C: an exception must not pass through it. The output callback
// keeps what went wrong and reports a short write instead.
int GifWriter::writeBytes(GifFileType* gif, const std::uint8_t* bytes, int length) {
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    // After one failure nothing more is written, so the first exception is the one kept and no
    // bytes follow a gap.
    if (writer->abandoned_ || writer->failure_) {
        return 0;
    }
    try {
        writer->file_.write(bytes, static_cast<std::size_t>(length));
    } catch (...) {
        writer->failure_ = std::current_exception();
        return 0;
    }
    return length;
}

GifWriter::GifWriter(const std::string& path, int width, int height)
    : file_(path), width_(width), height_(height), row_(static_cast<std::size_t>(width)) {
    globalColours_ = GifMakeMapObject(256, nullptr);
    imageColours_ = GifMakeMapObject(256, nullptr);
    // Preset for the case where a colour map could not be made and EGifOpen, which would set it,
    // is not called.
    int error = E_GIF_ERR_NOT_ENOUGH_MEM;
    if (globalColours_ != nullptr && imageColours_ != nullptr) {
        gif_ = EGifOpen(this, writeBytes, &error);
    }
    if (gif_ == nullptr) {
        // The destructor does not run for an object whose constructor throws, so the maps are
        // freed here; freeing a null map does nothing.
        GifFreeMapObject(globalColours_);
        GifFreeMapObject(imageColours_);
        failEncoding(error);
    }
    EGifSetGifVersion(gif_, true);
}

GifWriter::~GifWriter() {
    if (gif_ != nullptr) {
        // Closing makes giflib write the GIF's end mark; the flag must be set first so that the
        // callback drops it.
        abandoned_ = true;
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
    GifFreeMapObject(globalColours_);
    GifFreeMapObject(imageColours_);
}

void GifWriter::check(int result) {
    if (result == GIF_OK) {
        return;
    }
    // Comes first because giflib saw only a short write: its own error code would hide the real
    // cause.
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    failEncoding(gif_->Error);
}

void GifWriter::failEncoding(int errorCode) {
    const char* reason = GifErrorString(errorCode);
    throw writeError("cannot write " + file_.path() + ": " +
                     (reason != nullptr ? reason : "GIF encoding failed"));
}

GifWriter::Rectangle GifWriter::changedRectangle(const ChangedRegions& changed) const {
    if (changed.whole()) {
        return {0, 0, width_, height_};
    }
    if (changed.empty()) {
        return {0, 0, 1, 1};  // nothing changed: one pixel, rewritten as it is
    }
    // Starts inside out, so that the first rectangle sets all four edges. Spans of x 10 to 30, y
    // 20 to 25 and x 50 to 60, y 5 to 40 give left 10, top 5, width 50, height 35.
    int left = width_, right = 0, top = height_, bottom = 0;
    for (const PictureRect& rect : changed.rects()) {
        left = std::min(left, rect.x);
        right = std::max(right, rect.right());
        top = std::min(top, rect.y);
        bottom = std::max(bottom, rect.bottom());
    }
    return {left, top, right - left, bottom - top};
}

void GifWriter::writeLoopForever() {
    static constexpr std::uint8_t APPLICATION[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                                   'P', 'E', '2', '.', '0'};
    static constexpr std::uint8_t LOOP_FOREVER[] = {1, 0, 0};  // sub-block 1, count 0
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif_, sizeof APPLICATION, APPLICATION));
    check(EGifPutExtensionBlock(gif_, sizeof LOOP_FOREVER, LOOP_FOREVER));
    check(EGifPutExtensionTrailer(gif_));
}

void GifWriter::addImage(const std::uint8_t* pixels, const RgbPalette& palette,
                         const ChangedRegions& changed, int delayCentiseconds) {
    const bool first = imageCount_ == 0;
    if (first) {
        globalPalette_ = palette;
        fillColourMap(globalColours_, palette);
        check(EGifPutScreenDesc(gif_, width_, height_, COLOUR_RESOLUTION_BITS, 0, globalColours_));
        writeLoopForever();
    }
    // A new palette recolours pixels whose indices did not change, so the whole picture must be
    // stored again.
    const Rectangle area = first || palette != previousPalette_ ? Rectangle{0, 0, width_, height_}
                                                                : changedRectangle(changed);
    ColorMapObject* colours = nullptr;
    // Compared with the first palette, not the previous one. For palettes A, B, B, A, the second
    // and third images each carry B, though the third stores only its changes; the fourth needs no
    // table of its own.
    if (palette != globalPalette_) {
        fillColourMap(imageColours_, palette);
        colours = imageColours_;
    }

    GraphicsControlBlock control{};
    // The picture must stay on display, since the next image may cover only part of it.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delayCentiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto extensionLength = static_cast<int>(EGifGCBToExtension(&control, extension));
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, extensionLength, extension));
    check(EGifPutImageDesc(gif_, area.left, area.top, area.width, area.height, false, colours));
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::uint8_t* source = pixels + static_cast<std::size_t>(y) * width_ + area.left;
        // EGifPutLine takes a writable line and may alter it, so it gets a copy rather than the
        // caller's pixels.
        std::copy(source, source + area.width, row_.begin());
        check(EGifPutLine(gif_, row_.data(), area.width));
    }

    previousPalette_ = palette;
    ++imageCount_;
}

void GifWriter::finish() {
    if (imageCount_ == 0) {
        throw writeError("cannot write " + file_.path() + ": the run drew no frame");
    }
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    // The close has released the encoder, so the destructor must not close it again.
    gif_ = nullptr;
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    if (closed != GIF_OK) {
        failEncoding(error);
    }
    file_.commit();
}

}  // namespace orvanth::capture
