#include "hosts/window/video/SdlDisplay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "hosts/window/desktop/X11Display.h"
#include "picture/WindowIcon.h"

namespace orvanth {

namespace {

// The program's icon in the title bar and the task bar; a window without
// one is still a window.
void setIcon(SDL_Window* window) {
    constexpr int SIZE = WindowIcon::GRID;
    std::vector<std::uint32_t> pixels = WindowIcon::pixels(SIZE);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), SIZE, SIZE, 32, SIZE * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// The part of the first display that panels and docks leave to windows.
SDL_Rect usableDesktop() {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0) {
        return {0, 0, 640, 480};
    }
    return bounds;
}

// The first window's size: what --scale asks for, made to fit the desktop,
// or without it, what fits comfortably.
struct FirstWindow {
    PixelSize size;
    PixelSize asked;  // by --scale; none without it
    bool capped() const { return asked.width > 0 && !(size == asked); }
};

FirstWindow firstWindow(const SdlDisplay::Settings& settings, PixelSize desktop) {
    if (settings.scale == 0) {
        return {WindowLayout::initialWindowSize(desktop), {}};
    }
    const PixelSize asked = WindowLayout::scaledWindowSize(settings.scale);
    return {WindowLayout::fittedWindowSize(asked, settings.scaling, desktop), asked};
}

// Whether the renderer draws on the processor: SDL's software renderer, or
// OpenGL emulated in software (Mesa's llvmpipe and its kin).
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return true;
    }
    if (std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string_view glRenderer(reinterpret_cast<const char*>(name));
    return glRenderer.find("llvmpipe") != std::string_view::npos ||
           glRenderer.find("softpipe") != std::string_view::npos ||
           glRenderer.find("Software Rasterizer") != std::string_view::npos;
}

// Whether OpenGL could run on a graphics processor here: on Linux only with
// a direct-rendering device or NVIDIA's. Without one SDL's renderer would be
// OpenGL emulated in software (as under Xvfb), and merely loading that
// emulation takes some 70 ms, most of the start-up, only for the renderer to
// be dropped for the framebuffer.
bool mayHaveGraphicsProcessor() {
#ifdef __linux__
    std::error_code noError;
    return std::filesystem::exists("/dev/dri", noError) ||
           std::filesystem::exists("/dev/nvidiactl", noError);
#else
    return true;
#endif
}

// Whether the picture can go into the window's framebuffer: straight when it
// holds pixels as the screen renderer makes them, through one conversion of
// the changed parts when it holds another packed format (15 or 16 bits a
// pixel, say). A palette display needs SDL's renderer.
bool framebufferUsable(SDL_Window* window) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != nullptr && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) &&
           surface->format->BytesPerPixel >= 2;
}

// Converts a rectangle of XRGB pixels into a framebuffer of two bytes a
// pixel (15 or 16 bits, in any order the format's masks give). SDL's
// general conversion takes several times as long for these, the common
// ones, which a 16-bit display would otherwise pay for on every picture.
void packSixteenBit(const std::uint32_t* from, int fromPitch, const SDL_PixelFormat& format,
                    std::uint8_t* to, int toPitchBytes, int width, int height) {
    const std::uint32_t redLoss = format.Rloss;
    const std::uint32_t greenLoss = format.Gloss;
    const std::uint32_t blueLoss = format.Bloss;
    const std::uint32_t redShift = format.Rshift;
    const std::uint32_t greenShift = format.Gshift;
    const std::uint32_t blueShift = format.Bshift;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = from + static_cast<std::ptrdiff_t>(y) * fromPitch;
        auto* out =
            reinterpret_cast<std::uint16_t*>(to + static_cast<std::ptrdiff_t>(y) * toPitchBytes);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = in[x];
            out[x] = static_cast<std::uint16_t>(((((p >> 16) & 0xFFu) >> redLoss) << redShift) |
                                                ((((p >> 8) & 0xFFu) >> greenLoss) << greenShift) |
                                                (((p & 0xFFu) >> blueLoss) << blueShift));
        }
    }
}

void fillBlack(std::uint32_t* pixels, int pitch, const PixelRect& rect) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * pitch + rect.x, rect.width, 0u);
    }
}

// Why neither the framebuffer nor any renderer can draw the window, just
// after the last of them failed. A screen whose pixels are palette indices,
// or fewer than 15 bits, is one no way of drawing the window supports.
std::string whyNothingDraws(SDL_Window* window) {
    constexpr int LEAST_DEPTH = 15;
    const std::string error = SDL_GetError();
    const X11Display::ScreenPixels screen = X11Display::screenPixelsOf(window);
    if (screen.depth > 0 && (screen.palette || screen.depth < LEAST_DEPTH)) {
        std::string display = "a display of " + std::to_string(screen.depth) + " bits a pixel";
        if (screen.palette) {
            display += std::string(" through a colour palette (") + screen.kind + ")";
        }
        return display + " is not supported; the window needs one of " +
               std::to_string(LEAST_DEPTH) + " bits a pixel or more";
    }
    return "nothing to draw the window with (" + error + ")";
}

SDL_Texture* createTexture(SDL_Renderer* renderer, ScreenRenderer::Size size) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_STREAMING, size.width, size.height);
    if (texture != nullptr) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(const char* title, const Settings& settings,
                                             std::string& whyNot) {
    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    display->scaling_ = settings.scaling;
    display->look_ = settings.look;
    // Centred in the usable area, where a window as large as it is fits.
    const SDL_Rect desktop = usableDesktop();
    const FirstWindow first = firstWindow(settings, {desktop.w, desktop.h});
    const PixelSize size = first.size;
    display->window_ =
        SDL_CreateWindow(title, desktop.x + std::max(0, desktop.w - size.width) / 2,
                         desktop.y + std::max(0, desktop.h - size.height) / 2, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (display->window_ == nullptr) {
        whyNot = std::string("the window could not be created (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(display->window_, WindowLayout::UNIT.width, WindowLayout::UNIT.height);
    setIcon(display->window_);
    display->fullScreen_ = std::make_unique<WindowFullScreen>(display->window_);
    display->fullScreen_->want(settings.fullScreen);
    display->fullScreen_->update();

    // No vsync to begin with: the present mode decides (setWaitForVblank).
    const bool rendererChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const bool tryRenderer = rendererChosen || mayHaveGraphicsProcessor();
    if (tryRenderer) {
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, 0);
    }
    const bool onTheProcessor = !tryRenderer || (display->renderer_ != nullptr && !rendererChosen &&
                                                 drawsOnTheProcessor(display->renderer_));
    if (onTheProcessor) {
        if (display->renderer_ != nullptr) {
            SDL_DestroyRenderer(display->renderer_);
            display->renderer_ = nullptr;
        }
        // The window's own framebuffer, not one drawn through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!framebufferUsable(display->window_)) {
            // SDL's software renderer, where it can draw into the framebuffer
            // after all; otherwise any renderer that opens here, OpenGL
            // emulated in software among them: SDL makes no framebuffer
            // for a display of 30 bits a pixel.
            display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
            if (display->renderer_ == nullptr) {
                display->renderer_ = SDL_CreateRenderer(display->window_, -1, 0);
            }
        }
    }
    if (display->renderer_ != nullptr && !display->createTextures(whyNot)) {
        return nullptr;
    }
    if (display->renderer_ == nullptr && !framebufferUsable(display->window_)) {
        whyNot = whyNothingDraws(display->window_);
        return nullptr;
    }
    // Known once the renderer is made: making one may put a new window of
    // the X server in the old one's place.
    display->xWindow_ = X11Display::windowOf(display->window_);
    display->presentAgain();  // black until the first picture
    if (display->renderer_ != nullptr && settings.look == PictureLook::Crt) {
        std::fprintf(stderr,
                     "orvanth: the crt look is drawn only where the window is scaled on the "
                     "processor; here it is drawn sharp\n");
    }
    if (first.capped()) {
        std::fprintf(stderr,
                     "orvanth: --scale %d asks for a window of %d x %d, larger than the %d x %d "
                     "the desktop has free; it opens at %d x %d\n",
                     settings.scale, first.asked.width, first.asked.height, desktop.w, desktop.h,
                     size.width, size.height);
    }
    return display;
}

bool SdlDisplay::createTextures(std::string& whyNot) {
    textTexture_ =
        createTexture(renderer_, {ScreenRenderer::TEXT_WIDTH, ScreenRenderer::TEXT_HEIGHT});
    graphicsTexture_ =
        createTexture(renderer_, {ScreenRenderer::GRAPHICS_WIDTH, ScreenRenderer::GRAPHICS_HEIGHT});
    if (textTexture_ == nullptr || graphicsTexture_ == nullptr) {
        whyNot = std::string("no texture for the screen (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

SdlDisplay::~SdlDisplay() {
    if (gone_) {
        // SDL would wait on the X server for a window that is no more.
        return;
    }
    for (SDL_Texture* texture : {textTexture_, graphicsTexture_, wholeFactor_}) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

void SdlDisplay::show(std::span<const std::uint32_t> pixels, ScreenRenderer::Size size,
                      const ChangedRegions& changes) {
    const PixelSize newSize{size.width, size.height};
    const bool whole = changes.whole() || !(newSize == pictureSize_) || picture_.empty();
    picture_ = pixels;
    pictureSize_ = newSize;
    if (renderer_ == nullptr) {
        presentInFramebuffer(whole ? nullptr : &changes);
        return;
    }
    // The texture takes the changed parts; presenting all of it is cheap.
    shown_ = size.width == ScreenRenderer::TEXT_WIDTH ? textTexture_ : graphicsTexture_;
    const int pitch = size.width * static_cast<int>(sizeof(std::uint32_t));
    if (whole) {
        SDL_UpdateTexture(shown_, nullptr, pixels.data(), pitch);
    } else {
        for (const PictureRect& part : changes.rects()) {
            const SDL_Rect rect{part.x, part.y, part.width, part.height};
            SDL_UpdateTexture(shown_, &rect, pixels.data() + part.y * size.width + part.x, pitch);
        }
    }
    presentWithRenderer();
}

void SdlDisplay::presentAgain() {
    if (renderer_ != nullptr) {
        presentWithRenderer();
    } else {
        presentInFramebuffer(nullptr);
    }
}

void SdlDisplay::presentWithRenderer() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    if (shown_ != nullptr) {
        PixelSize output;
        SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
        const PixelRect area = PictureFit::pictureArea(scaling_, output, pictureSize_);
        const SDL_Rect destination{area.x, area.y, area.width, area.height};
        // Sharp: by whole factors with nearest pixels into a texture of its
        // own, then linearly the rest of the way, unless the factors are
        // whole already.
        const PixelSize whole{std::max(1, area.width / pictureSize_.width) * pictureSize_.width,
                              std::max(1, area.height / pictureSize_.height) * pictureSize_.height};
        SDL_Texture* between =
            scaling_ == PictureScaling::Sharp && !(whole == PixelSize{area.width, area.height})
                ? wholeFactorTexture(whole)
                : nullptr;
        if (between != nullptr && SDL_SetRenderTarget(renderer_, between) == 0) {
            SDL_RenderCopy(renderer_, shown_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, between, nullptr, &destination);
        } else {
            SDL_RenderCopy(renderer_, shown_, nullptr, &destination);
        }
    }
    SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlDisplay::wholeFactorTexture(PixelSize size) {
    if (wholeFactor_ != nullptr && wholeFactorSize_ == size) {
        return wholeFactor_;
    }
    if (wholeFactor_ != nullptr) {
        SDL_DestroyTexture(wholeFactor_);
        wholeFactor_ = nullptr;
    }
    if (!SDL_RenderTargetSupported(renderer_)) {
        return nullptr;
    }
    wholeFactor_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                     size.width, size.height);
    if (wholeFactor_ != nullptr) {
        SDL_SetTextureScaleMode(wholeFactor_, SDL_ScaleModeLinear);
        wholeFactorSize_ = size;
    }
    return wholeFactor_;
}

void SdlDisplay::presentInFramebuffer(const ChangedRegions* changes) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // remade by SDL after a resize
    if (surface == nullptr) {
        return;
    }
    const PixelSize windowSize{surface->w, surface->h};
    if (surface != framebufferShown_ || !(windowSize == framebufferSize_)) {
        changes = nullptr;  // what the framebuffer holds is not the last picture
    }
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
    std::uint32_t* pixels = static_cast<std::uint32_t*>(surface->pixels);
    int pitch = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
    if (!direct) {
        staging_.resize(static_cast<std::size_t>(windowSize.width) * windowSize.height);
        pixels = staging_.data();
        pitch = windowSize.width;
    }
    const PixelRect area = PictureFit::pictureArea(scaling_, windowSize, pictureSize_);
    std::uint32_t* origin = pixels + static_cast<std::ptrdiff_t>(area.y) * pitch + area.x;
    const PixelSize areaSize{area.width, area.height};
    PictureScaler& scaler = scalers_.forLook(scaling_, look_, areaSize);
    if (const std::string note = scalers_.takeNote(); !note.empty()) {
        std::fprintf(stderr, "orvanth: %s\n", note.c_str());
    }
    const auto scale = [&](const PixelRect& part) {
        scaler.scalePart(picture_, pictureSize_, origin, areaSize, pitch, part);
    };

    // In another pixel format, each part is converted as soon as it is
    // scaled, while it is still in the cache.
    const auto convert = [&](const SDL_Rect& r) {
        if (direct) {
            return;
        }
        if (surface->format->BytesPerPixel == 2) {
            packSixteenBit(pixels + static_cast<std::ptrdiff_t>(r.y) * pitch + r.x, pitch,
                           *surface->format,
                           static_cast<std::uint8_t*>(surface->pixels) +
                               static_cast<std::ptrdiff_t>(r.y) * surface->pitch + r.x * 2,
                           surface->pitch, r.w, r.h);
            return;
        }
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888,
                          pixels + static_cast<std::ptrdiff_t>(r.y) * pitch + r.x,
                          pitch * static_cast<int>(sizeof(std::uint32_t)), surface->format->format,
                          static_cast<std::uint8_t*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(r.y) * surface->pitch +
                              static_cast<std::ptrdiff_t>(r.x) * surface->format->BytesPerPixel,
                          surface->pitch);
    };

    int count = 0;
    if (changes == nullptr) {
        // The bars: above and below, or left and right, of the picture.
        fillBlack(pixels, pitch, {0, 0, windowSize.width, area.y});
        fillBlack(
            pixels, pitch,
            {0, area.y + area.height, windowSize.width, windowSize.height - area.y - area.height});
        fillBlack(pixels, pitch, {0, area.y, area.x, area.height});
        fillBlack(
            pixels, pitch,
            {area.x + area.width, area.y, windowSize.width - area.x - area.width, area.height});
        if (picture_.empty()) {
            fillBlack(pixels, pitch, area);
        } else {
            scale({0, 0, area.width, area.height});
        }
        changedRects_[0] = {0, 0, windowSize.width, windowSize.height};
        convert(changedRects_[0]);
        count = 1;
    } else {
        for (const PictureRect& part : changes->rects()) {
            const PixelRect changed = scaler.reachOf(part, pictureSize_, areaSize);
            scale(changed);
            SDL_Rect& rect = changedRects_[static_cast<std::size_t>(count++)];
            rect = {area.x + changed.x, area.y + changed.y, changed.width, changed.height};
            convert(rect);
        }
    }
    if (changes == nullptr) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_UpdateWindowSurfaceRects(window_, changedRects_.data(), count);
    }
    framebufferShown_ = surface;
    framebufferSize_ = windowSize;
}

void SdlDisplay::toggleFullScreen() {
    fullScreen_->press();
    fullScreen_->update();
}

void SdlDisplay::handleSystemEvent(const SDL_SysWMmsg& message) {
    if (xWindow_ != 0 && X11Display::destroyedWindow(message) == xWindow_) {
        gone_ = true;
        return;
    }
    fullScreen_->handle(message);
}

void SdlDisplay::updateFullScreen() { fullScreen_->update(); }

DisplayFacts SdlDisplay::displayFacts() const {
    constexpr std::uint32_t MILLIHERTZ_PER_HERTZ = 1000;
    DisplayFacts facts;
    const int index = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) {
        facts.refreshMillihertz =
            static_cast<std::uint32_t>(mode.refresh_rate) * MILLIHERTZ_PER_HERTZ;
    }
    // Only a renderer on a graphics processor waits for the monitor; the
    // window's framebuffer and SDL's software renderer present at once.
    SDL_RendererInfo info;
    facts.canWaitForVblank = renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                             (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    return facts;
}

bool SdlDisplay::setWaitForVblank(bool wait) {
    if (renderer_ == nullptr) {
        return !wait;
    }
    return SDL_RenderSetVSync(renderer_, wait ? 1 : 0) == 0;
}

}  // namespace orvanth
