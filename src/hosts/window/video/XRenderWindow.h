#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "pc/ChangedRegions.h"
#include "picture/PictureFit.h"
#include "picture/PictureScalers.h"
#include "picture/PictureScaling.h"
#include "picture/SharpRows.h"

namespace orvanth {

// The window drawn by the X server itself, beside SDL, which still made the
// window and takes its events: for a window without a graphics processor,
// where SDL's framebuffer would scale the picture here and end every
// present waiting on the server.
//
// The picture, in the mode's own size, lives in memory shared with the X
// server (MIT-SHM), and only its changed parts are written there; the
// server scales it into the window through XRender's nearest filter, with
// a clip list of the changed parts' window rectangles, in one request that
// is sent and not waited for. Sharp pixels where the factor across is whole
// are nearest ones but for their blended rows (XRender's filters do not
// blend them exactly); in a large window those are made here at the
// picture's width, in a second shared picture that the server scales
// across into those rows. Other sharp pixels, and nearest ones at
// the sizes at which the server's filter would pick other pixels than the
// nearest scaler, are scaled here instead, into a shared picture of the
// window's picture area, which the server copies the changed parts of.
// Either way the window's pixels are those of the scalers, pixel for pixel.
//
// The shared memory is written while the server may still be reading the
// previous picture from it; only parts that change in the new picture are
// written, and the new picture's request puts those parts into the window
// again, so at worst a part shows a moment early, never stale.
class XRenderWindow {
public:
    // Where the X server has MIT-SHM with shared pixmaps and XRender, and
    // the window is 24 or 32 bits a pixel; null otherwise, with the reason.
    static std::unique_ptr<XRenderWindow> open(SDL_Window* window, PictureScaling scaling,
                                               std::string& whyNot);
    ~XRenderWindow();
    XRenderWindow(const XRenderWindow&) = delete;
    XRenderWindow& operator=(const XRenderWindow&) = delete;

    // Shows `picture` (of pictureSize; empty for a black window), which
    // differs from the last one only in `changes`; everything, bars
    // included, without them, after a resize or in another size.
    void present(std::span<const std::uint32_t> picture, PixelSize pictureSize,
                 const ChangedRegions* changes);
    // Who scales, in a word: "xrender" (the X server), "xrender-rows" (the
    // X server, the blended rows of sharp pixels made here) or
    // "xrender-copy" (this program; the server copies).
    const char* pathName() const;

private:
    struct Server;
    XRenderWindow() = default;
    // Chooses who scales for the window's picture area and makes the shared
    // picture for it.
    bool layOut(PixelSize pictureSize, const PixelRect& area);

    std::unique_ptr<Server> server_;
    SDL_Window* window_ = nullptr;
    PictureScaling scaling_ = PictureScaling::Sharp;
    // Who scales: the server, by its nearest filter; the server, with the
    // blended rows of sharp pixels made here; or this program, the server
    // copying.
    enum class Scaled { ByServer, InRows, Here };

    PictureScalers scalers_;
    SharpRows sharpRows_;
    Scaled scaled_ = Scaled::Here;
    PixelSize between_;  // the shared picture's size
    bool laidOut_ = false;
    PixelSize windowSize_;
    PixelSize pictureSize_;
    PixelRect area_;
};

}  // namespace orvanth
