#include "hosts/window/video/XRenderWindow.h"

#ifdef ORVANTH_XRENDER

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "hosts/window/desktop/X11Display.h"
#include "hosts/window/video/NearestTransform.h"
#include "pc/ScreenRenderer.h"

namespace orvanth {

namespace {

constexpr int PICTURE_DEPTH = 24;  // pixmaps of 32 bits, the top 8 unused
// Sharp pixels go to the server in rows from this many window columns a
// picture pixel. The server's nearest filter costs it more a window pixel
// than its copy: at 3 columns (960 x 720) the two processes together cost a
// sixth more in rows than with the scaling here; from 4 (1280 x 960,
// 1920 x 1440) about the same, this program half as much.
constexpr int ROWS_FROM_COLUMNS = 4;
constexpr int PICTURE_BITS = 32;

// A picture whose pixels live in memory shared with the X server.
struct SharedPicture {
    XShmSegmentInfo segment{};
    Pixmap pixmap = 0;
    Picture picture = 0;
    std::uint32_t* pixels = nullptr;
    PixelSize size;

    bool made() const { return picture != 0; }
};

void freeShared(Display* display, SharedPicture& shared) {
    if (shared.picture != 0) {
        XRenderFreePicture(display, shared.picture);
        XFreePixmap(display, shared.pixmap);
        XShmDetach(display, &shared.segment);
    }
    if (shared.pixels != nullptr) {
        shmdt(shared.segment.shmaddr);
    }
    shared = {};
}

// Makes `shared` of `size`; false, with nothing left behind, where the
// server cannot attach the memory (it runs on another machine, say). Waits
// for the server's answer: done on opening and resizing, never a frame.
bool makeShared(Display* display, Drawable drawable, XRenderPictFormat* format, PixelSize size,
                SharedPicture& shared) {
    shared = {};
    const std::size_t bytes =
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    shared.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared.segment.shmid < 0) {
        return false;
    }
    void* memory = shmat(shared.segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(shared.segment.shmid, IPC_RMID, nullptr);
        return false;
    }
    shared.segment.shmaddr = static_cast<char*>(memory);
    shared.segment.readOnly = False;  // a pixmap is the server's to draw in too
    shared.pixels = static_cast<std::uint32_t*>(memory);
    bool attached = false;
    {
        const X11Display::ErrorTrap trap;
        attached = XShmAttach(display, &shared.segment) != 0;
        XSync(display, False);
        attached = attached && !trap.caught();
    }
    // Gone once both sides let go of it, however the run ends.
    shmctl(shared.segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(shared.segment.shmaddr);
        shared = {};
        return false;
    }
    std::memset(shared.pixels, 0, bytes);
    shared.pixmap = XShmCreatePixmap(display, drawable, shared.segment.shmaddr, &shared.segment,
                                     static_cast<unsigned>(size.width),
                                     static_cast<unsigned>(size.height), PICTURE_DEPTH);
    shared.picture = XRenderCreatePicture(display, shared.pixmap, format, 0, nullptr);
    shared.size = size;
    return true;
}

XRectangle xRectangle(const PixelRect& rect) {
    return {static_cast<short>(rect.x), static_cast<short>(rect.y),
            static_cast<unsigned short>(rect.width), static_cast<unsigned short>(rect.height)};
}

// Why the server or the window cannot be drawn this way; empty when it can.
std::string whyNotDrawable(Display* display, const XWindowAttributes& window) {
    int shmMajor = 0;
    int shmMinor = 0;
    Bool sharedPixmaps = False;
    if (!XShmQueryVersion(display, &shmMajor, &shmMinor, &sharedPixmaps)) {
        return "the X server has no MIT-SHM";
    }
    if (!sharedPixmaps || XShmPixmapFormat(display) != ZPixmap) {
        return "the X server makes no shared pixmaps";
    }
    int renderEvent = 0;
    int renderError = 0;
    if (!XRenderQueryExtension(display, &renderEvent, &renderError)) {
        return "the X server has no XRender";
    }
    if (window.depth != 24 && window.depth != 32) {
        return "the window is " + std::to_string(window.depth) + " bits a pixel";
    }
    // DirectColor too: SDL takes it where the server has it, with a colour
    // map that leaves every colour as it is, as its framebuffer needs.
    const ::Visual* visual = window.visual;
    if ((visual->c_class != TrueColor && visual->c_class != DirectColor) ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
        return "the window's pixels are not 8 bits a colour";
    }
    // The picture's 32-bit pixels go to the server as they are in memory.
    const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (ImageByteOrder(display) != nativeOrder) {
        return "the X server orders a pixel's bytes otherwise";
    }
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool thirtyTwoBits = false;
    for (int i = 0; formats != nullptr && i < count; ++i) {
        thirtyTwoBits = thirtyTwoBits || (formats[i].depth == PICTURE_DEPTH &&
                                          formats[i].bits_per_pixel == PICTURE_BITS);
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    if (!thirtyTwoBits) {
        return "the X server keeps 24-bit pixmaps in other than 32 bits a pixel";
    }
    return {};
}

}  // namespace

struct XRenderWindow::Server {
    Display* display = nullptr;
    Window window = 0;
    Picture windowPicture = 0;
    XRenderPictFormat* pictureFormat = nullptr;
    // The picture, scaled here in the directions the server does not scale.
    SharedPicture shared;
    // With sharp pixels in rows, the blended rows at the picture's width.
    SharedPicture blendedRows;
    // The window rectangles each composite is clipped to: those of the
    // changed parts, or with sharp pixels in rows their pure rows and their
    // blended rows apart. Reserved for every row of the window's picture
    // area, as a whole picture in rows needs at most; a picture whose parts
    // need more is presented whole.
    std::vector<XRectangle> clip;
    std::vector<XRectangle> blendedClip;

    ~Server() {
        freeShared(display, blendedRows);
        freeShared(display, shared);
        if (windowPicture != 0) {
            XRenderFreePicture(display, windowPicture);
        }
        XFlush(display);
    }
};

std::unique_ptr<XRenderWindow> XRenderWindow::open(SDL_Window* window, PictureScaling scaling,
                                                   std::string& whyNot) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        whyNot = "the window is not on an X server";
        return nullptr;
    }
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) {
        whyNot = "the window's attributes are not to be had";
        return nullptr;
    }
    whyNot = whyNotDrawable(display, attributes);
    if (!whyNot.empty()) {
        return nullptr;
    }
    XRenderPictFormat* windowFormat = XRenderFindVisualFormat(display, attributes.visual);
    XRenderPictFormat* pictureFormat = XRenderFindStandardFormat(display, PictStandardRGB24);
    if (windowFormat == nullptr || pictureFormat == nullptr) {
        whyNot = "XRender has no format for the window";
        return nullptr;
    }
    std::unique_ptr<XRenderWindow> shown(new XRenderWindow());
    shown->window_ = window;
    shown->scaling_ = scaling;
    shown->server_ = std::make_unique<Server>();
    Server& server = *shown->server_;
    server.display = display;
    server.window = info.info.x11.window;
    server.pictureFormat = pictureFormat;
    // Tried once at the smallest size: a server that cannot attach shared
    // memory leaves the window to SDL.
    if (!makeShared(display, server.window, pictureFormat,
                    {ScreenRenderer::GRAPHICS_WIDTH, ScreenRenderer::GRAPHICS_HEIGHT},
                    server.shared)) {
        whyNot = "the X server cannot share memory with this program";
        return nullptr;
    }
    server.windowPicture = XRenderCreatePicture(display, server.window, windowFormat, 0, nullptr);
    X11Display::drawsInShownWindow(server.windowPicture);
    return shown;
}

XRenderWindow::~XRenderWindow() = default;

bool XRenderWindow::layOut(PixelSize pictureSize, const PixelRect& area) {
    Server& server = *server_;
    const PixelSize areaSize{area.width, area.height};
    // The server scales where its nearest filter picks the scaler's pixels
    // both ways: nearest pixels wherever both transforms are found, sharp
    // ones where both factors are whole (sharp pixels are nearest ones
    // then). Sharp pixels with a whole factor across only are nearest ones
    // but for the blended rows, which in a large window are made here at
    // the picture's width and scaled across by the server. Otherwise the
    // picture is scaled here, and the server copies. (Sharp pixels scaled
    // here down only and across by the server's nearest filter came out the
    // same pixels, but cost the server as much as they saved here.)
    const auto whole = [](int target, int source) {
        return target >= source && target % source == 0;
    };
    const std::optional<NearestTransform> across =
        NearestTransform::find(area.width, pictureSize.width);
    const std::optional<NearestTransform> down =
        NearestTransform::find(area.height, pictureSize.height);
    const bool sharp = scaling_ == PictureScaling::Sharp;
    if (across && down &&
        (!sharp ||
         (whole(area.width, pictureSize.width) && whole(area.height, pictureSize.height)))) {
        scaled_ = Scaled::ByServer;
    } else if (across && down && sharp && SharpRows::apply(pictureSize, areaSize) &&
               area.width >= ROWS_FROM_COLUMNS * pictureSize.width) {
        scaled_ = Scaled::InRows;
        sharpRows_.layOut(pictureSize, areaSize);
    } else {
        scaled_ = Scaled::Here;
    }
    between_ = scaled_ == Scaled::Here ? areaSize : pictureSize;
    const PixelSize blendedSize =
        scaled_ == Scaled::InRows ? PixelSize{pictureSize.width, area.height} : PixelSize{};
    if (!(server.shared.size == between_)) {
        freeShared(server.display, server.shared);
        if (!makeShared(server.display, server.window, server.pictureFormat, between_,
                        server.shared)) {
            return false;
        }
    }
    if (!(server.blendedRows.size == blendedSize)) {
        freeShared(server.display, server.blendedRows);
        if (scaled_ == Scaled::InRows &&
            !makeShared(server.display, server.window, server.pictureFormat, blendedSize,
                        server.blendedRows)) {
            return false;
        }
    }
    const std::size_t clipCapacity =
        std::max<std::size_t>(ChangedRegions::CAPACITY, static_cast<std::size_t>(area.height));
    server.clip.reserve(clipCapacity);
    server.blendedClip.reserve(clipCapacity);
    // From the window's picture area to the shared picture's pixels: the
    // nearest filter's transform, or none where the picture is scaled here
    // (the server then copies it as it is); for the blended rows, across
    // only.
    constexpr XFixed ONE = 1 << 16;
    XTransform transform = {{{ONE, 0, 0}, {0, ONE, 0}, {0, 0, ONE}}};
    if (scaled_ != Scaled::Here) {
        transform = {
            {{across->scale, 0, across->offset}, {0, down->scale, down->offset}, {0, 0, ONE}}};
    }
    XRenderSetPictureTransform(server.display, server.shared.picture, &transform);
    XRenderSetPictureFilter(server.display, server.shared.picture, FilterNearest, nullptr, 0);
    if (scaled_ == Scaled::InRows) {
        XTransform acrossOnly = {{{across->scale, 0, across->offset}, {0, ONE, 0}, {0, 0, ONE}}};
        XRenderSetPictureTransform(server.display, server.blendedRows.picture, &acrossOnly);
        XRenderSetPictureFilter(server.display, server.blendedRows.picture, FilterNearest, nullptr,
                                0);
    }
    return true;
}

const char* XRenderWindow::pathName() const {
    switch (scaled_) {
        case Scaled::ByServer:
            return "xrender";
        case Scaled::InRows:
            return "xrender-rows";
        case Scaled::Here:
            break;
    }
    return "xrender-copy";
}

void XRenderWindow::present(std::span<const std::uint32_t> picture, PixelSize pictureSize,
                            const ChangedRegions* changes) {
    Server& server = *server_;
    PixelSize windowSize;
    SDL_GetWindowSizeInPixels(window_, &windowSize.width, &windowSize.height);
    const PixelRect area = PictureFit::pictureArea(scaling_, windowSize, pictureSize);
    const bool empty = picture.empty() || area.width <= 0 || area.height <= 0;
    bool whole = changes == nullptr || !laidOut_ || !(windowSize == windowSize_) ||
                 !(pictureSize == pictureSize_) || !(area == area_);
    if (!empty && (!laidOut_ || !(pictureSize == pictureSize_) || !(area == area_))) {
        laidOut_ = layOut(pictureSize, area);
        whole = true;
    }
    windowSize_ = windowSize;
    pictureSize_ = pictureSize;
    area_ = area;

    const XRenderColor black{0, 0, 0, 0xFFFF};
    if (empty || !laidOut_) {
        XRenderPictureAttributes noClip{};
        noClip.clip_mask = None;
        XRenderChangePicture(server.display, server.windowPicture, CPClipMask, &noClip);
        XRenderFillRectangle(server.display, PictOpSrc, server.windowPicture, &black, 0, 0,
                             static_cast<unsigned>(windowSize.width),
                             static_cast<unsigned>(windowSize.height));
        XFlush(server.display);
        return;
    }

    // The changed parts into the shared picture: as they are, or scaled;
    // in rows, their blended rows too. The window rectangles they reach go
    // into the clip lists.
    PictureScaler& scaler = scalers_.forScaling(scaling_);
    SharedPicture& from = server.shared;
    server.clip.clear();
    server.blendedClip.clear();
    const auto clipOf = [&](int x, int y, int width, int height) {
        return xRectangle({area.x + x, area.y + y, width, height});
    };
    const auto put = [&](const PictureRect& part, const PixelRect& inArea) {
        if (scaled_ == Scaled::Here) {
            scaler.scalePart(picture, pictureSize, from.pixels, between_, between_.width, inArea);
            server.clip.push_back(clipOf(inArea.x, inArea.y, inArea.width, inArea.height));
            return;
        }
        for (int y = part.y; y < part.y + part.height; ++y) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * pictureSize.width + part.x;
            std::memcpy(from.pixels + at, picture.data() + at,
                        static_cast<std::size_t>(part.width) * sizeof(std::uint32_t));
        }
        if (scaled_ == Scaled::ByServer) {
            server.clip.push_back(clipOf(inArea.x, inArea.y, inArea.width, inArea.height));
            return;
        }
        const int end = inArea.y + inArea.height;
        sharpRows_.blend(picture, part.x, part.width, inArea.y, end, server.blendedRows.pixels);
        sharpRows_.forRuns(inArea.y, end, [&](int first, int last, bool blended) {
            (blended ? server.blendedClip : server.clip)
                .push_back(clipOf(inArea.x, first, inArea.width, last - first));
        });
    };
    const PixelSize areaSize{area.width, area.height};
    if (!whole && scaled_ == Scaled::InRows) {
        // Each part's rows in runs: more than the clip lists hold makes the
        // picture whole, which needs a run for every row at most.
        std::size_t runs = 0;
        for (const PictureRect& part : changes->rects()) {
            const PixelRect changed = scaler.reachOf(part, pictureSize, areaSize);
            sharpRows_.forRuns(changed.y, changed.y + changed.height,
                               [&](int, int, bool) { ++runs; });
        }
        whole = runs > server.clip.capacity();
    }
    if (whole) {
        XRenderPictureAttributes noClip{};
        noClip.clip_mask = None;
        XRenderChangePicture(server.display, server.windowPicture, CPClipMask, &noClip);
        // The bars: above and below, or left and right, of the picture.
        const PixelRect bars[] = {
            {0, 0, windowSize.width, area.y},
            {0, area.y + area.height, windowSize.width, windowSize.height - area.y - area.height},
            {0, area.y, area.x, area.height},
            {area.x + area.width, area.y, windowSize.width - area.x - area.width, area.height},
        };
        std::array<XRectangle, 4> filled{};
        int count = 0;
        for (const PixelRect& bar : bars) {
            if (bar.width > 0 && bar.height > 0) {
                filled[static_cast<std::size_t>(count++)] = xRectangle(bar);
            }
        }
        if (count > 0) {
            XRenderFillRectangles(server.display, PictOpSrc, server.windowPicture, &black,
                                  filled.data(), count);
        }
        put({0, 0, pictureSize.width, pictureSize.height}, {0, 0, area.width, area.height});
    } else {
        for (const PictureRect& part : changes->rects()) {
            const PixelRect changed = scaler.reachOf(part, pictureSize, areaSize);
            if (changed.width > 0 && changed.height > 0) {
                put(part, changed);
            }
        }
        if (server.clip.empty() && server.blendedClip.empty()) {
            return;
        }
    }
    // A whole picture is put unclipped, but in rows, whose two kinds each
    // take their own rows.
    const bool clipped = !whole || scaled_ == Scaled::InRows;
    const auto composite = [&](const std::vector<XRectangle>& clip, Picture source) {
        if (clipped) {
            XRenderSetPictureClipRectangles(server.display, server.windowPicture, 0, 0, clip.data(),
                                            static_cast<int>(clip.size()));
        }
        XRenderComposite(server.display, PictOpSrc, source, None, server.windowPicture, 0, 0, 0, 0,
                         area.x, area.y, static_cast<unsigned>(area.width),
                         static_cast<unsigned>(area.height));
    };
    if (!clipped || !server.clip.empty()) {
        composite(server.clip, from.picture);
    }
    if (!server.blendedClip.empty()) {
        composite(server.blendedClip, server.blendedRows.picture);
    }
    XFlush(server.display);
}

}  // namespace orvanth

#else

namespace orvanth {

struct XRenderWindow::Server {};

std::unique_ptr<XRenderWindow> XRenderWindow::open(SDL_Window*, PictureScaling,
                                                   std::string& whyNot) {
    whyNot = "built without XRender";
    return nullptr;
}

XRenderWindow::~XRenderWindow() = default;

bool XRenderWindow::layOut(PixelSize, const PixelRect&) { return false; }

const char* XRenderWindow::pathName() const { return ""; }

void XRenderWindow::present(std::span<const std::uint32_t>, PixelSize, const ChangedRegions*) {}

}  // namespace orvanth

#endif
