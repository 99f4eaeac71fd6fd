#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "hosts/window/NearestScaler.h"
#include "hosts/window/PictureScaling.h"
#include "hosts/window/SharpScaler.h"
#include "hosts/window/WindowLayout.h"
#include "pc/ScreenRenderer.h"

namespace orvanth {

// The one window. The picture goes into the largest 4:3 rectangle of the
// window (or, scaled by whole factors only, as near to it as they come),
// black bars around it, scaled as the user chose (see PictureScaling).
//
// With a graphics processor, SDL's renderer scales a streaming texture of the
// mode's own size; for sharp pixels it first scales it by whole factors into
// a texture of its own, which it then scales linearly to the window. Where drawing would happen on
// the processor anyway (no GPU, or OpenGL emulated in software as under Xvfb), the picture is
// scaled here straight into the window's framebuffer instead, which costs a fraction of the time.
class SdlDisplay {
public:
    struct Settings {
        PictureScaling scaling = PictureScaling::Sharp;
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

    // Shows a picture of the given size (720 x 400 or 320 x 200). The pixels
    // must stay as they are until the next show(): the window may be drawn
    // again from them.
    void show(std::span<const std::uint32_t> pixels, ScreenRenderer::Size size);
    // Draws the last picture again (after the window was uncovered or resized).
    void presentAgain();
    void toggleFullScreen();

private:
    SdlDisplay() = default;
    bool createTextures(std::string& whyNot);
    void presentWithRenderer();
    void presentInFramebuffer();
    SDL_Texture* wholeFactorTexture(PixelSize size);

    SDL_Window* window_ = nullptr;
    // Scaling by SDL's renderer.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* textTexture_ = nullptr;
    SDL_Texture* graphicsTexture_ = nullptr;
    SDL_Texture* shown_ = nullptr;
    SDL_Texture* wholeFactor_ = nullptr;  // the picture by whole factors, for sharp pixels
    PixelSize wholeFactorSize_;
    // Scaling here, into the window's framebuffer, when there is no renderer.
    NearestScaler nearest_;
    SharpScaler sharp_;
    PictureScaling scaling_ = PictureScaling::Sharp;

    std::span<const std::uint32_t> picture_;
    PixelSize pictureSize_;
};

}  // namespace orvanth
