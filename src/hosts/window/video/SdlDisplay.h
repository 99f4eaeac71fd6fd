#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "hosts/window/desktop/WindowFullScreen.h"
#include "pc/ScreenRenderer.h"
#include "picture/PictureLook.h"
#include "picture/PictureScalers.h"
#include "picture/PictureScaling.h"
#include "picture/WindowLayout.h"
#include "present/DisplayFacts.h"

namespace orvanth {

// The one window. Only the parts of the picture that changed are scaled and
// handed to the display; resizing, uncovering and full-screen toggles draw
// it whole. The picture goes into the largest 4:3 rectangle of the
// window (or, scaled by whole factors only, as near to it as they come),
// black bars around it, scaled as the user chose (see PictureScaling).
//
// With a graphics processor, SDL's renderer scales a streaming texture of the
// mode's own size; for sharp pixels it first scales it by whole factors into
// a texture of its own, which it then scales linearly to the window. Where drawing would happen on
// the processor anyway (no GPU, or OpenGL emulated in software as under Xvfb), the picture is
// scaled here straight into the window's framebuffer instead, which costs a fraction of the time,
// wherever SDL makes a framebuffer of the display's format (at 30 bits a pixel it makes none, and
// the renderer draws after all).
class SdlDisplay {
public:
    struct Settings {
        PictureScaling scaling = PictureScaling::Sharp;
        PictureLook look = PictureLook::Sharp;  // drawn only where the processor scales
        int scale = 0;  // the first size in units of 320 x 240; 0: what fits the desktop
        bool fullScreen = false;
    };

    // Opens the window titled `title`. Null, with the reason, when there is
    // no display to open it on. SDL's video must be initialised.
    static std::unique_ptr<SdlDisplay> open(const char* title, const Settings& settings,
                                            std::string& whyNot);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Shows a picture of the given size (720 x 400 or 320 x 200) that
    // differs from the last one shown only in `changes` (or is of another
    // size): only those parts are scaled again and handed to the display.
    // The pixels must stay as they are until the next show(): the window may
    // be drawn again from them.
    void show(std::span<const std::uint32_t> pixels, ScreenRenderer::Size size,
              const ChangedRegions& changes);
    // Draws the last picture again (after the window was uncovered or resized).
    void presentAgain();
    // Alt+Enter: full screen on or off, one change at a time, never waiting.
    void toggleFullScreen();
    // A raw window-system event (the window's full-screen state).
    void handleSystemEvent(const SDL_SysWMmsg& message);
    // Another client destroyed the window (a raw event said so): nothing
    // can be shown any more, and SDL must not be asked to destroy it again.
    bool windowGone() const { return gone_; }
    // Makes the next full-screen change that is due; after each batch of events.
    void updateFullScreen();

    // What is known of the monitor the window is on now: its rate from the
    // display mode, and whether presents can wait for its vertical blank.
    // SDL does not tell whether a variable refresh rate is active.
    DisplayFacts displayFacts() const;
    // Makes presents wait for vertical blank, or not; false when that
    // cannot be had.
    bool setWaitForVblank(bool wait);

    SDL_Window* window() const { return window_; }

private:
    SdlDisplay() = default;
    bool createTextures(std::string& whyNot);
    void presentWithRenderer();
    // Scales the changed parts of the picture into the window's framebuffer
    // and hands them to the display; everything, bars included, without
    // `changes` or when the framebuffer is new.
    void presentInFramebuffer(const ChangedRegions* changes);
    SDL_Texture* wholeFactorTexture(PixelSize size);

    SDL_Window* window_ = nullptr;
    unsigned long xWindow_ = 0;  // the window on the X server, 0 elsewhere
    bool gone_ = false;
    std::unique_ptr<WindowFullScreen> fullScreen_;
    // Scaling by SDL's renderer.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* textTexture_ = nullptr;
    SDL_Texture* graphicsTexture_ = nullptr;
    SDL_Texture* shown_ = nullptr;
    SDL_Texture* wholeFactor_ = nullptr;  // the picture by whole factors, for sharp pixels
    PixelSize wholeFactorSize_;
    // Scaling here, into the window's framebuffer, when there is no renderer.
    PictureScalers scalers_;
    PictureScaling scaling_ = PictureScaling::Sharp;
    PictureLook look_ = PictureLook::Sharp;

    // A framebuffer in another pixel format than the picture's (16 bits a
    // pixel, say) is drawn here first; its changed parts are then converted.
    std::vector<std::uint32_t> staging_;
    const SDL_Surface* framebufferShown_ = nullptr;  // the one last drawn whole
    PixelSize framebufferSize_;
    std::array<SDL_Rect, ChangedRegions::CAPACITY> changedRects_{};

    std::span<const std::uint32_t> picture_;
    PixelSize pictureSize_;
};

}  // namespace orvanth
