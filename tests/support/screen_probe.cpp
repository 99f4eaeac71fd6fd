// orvanth-screen-probe: what the window and page tests compare their pictures with.
//
//   orvanth-screen-probe headless-text OUT.ppm
//       The start-up screen at its prompt, as the headless host renders it,
//       with the cursor in its hidden phase; prints "cursor ROW COLUMN".
//   orvanth-screen-probe headless-frame N OUT.ppm
//       Frame N after the key "x", as the headless host renders it.
//   orvanth-screen-probe compare [--scaling MODE] [--tolerance T] EXPECTED.ppm SHOT.ppm
//                                [X0 Y0 X1 Y1]...
//       Scales the expected picture to the window's size as the window does
//       with that scaling (sharp when not given), and compares the two at
//       every window pixel of the picture's area, blended ones included,
//       leaving out the window pixels that the given rectangles of expected
//       pixels reach (X1, Y1 exclusive); a shot of the
//       expected picture's own size is compared unscaled. With --tolerance,
//       colour components may differ by up to T (a 15- or 16-bit display
//       keeps 5 or 6 bits of each, and the screenshot tool widens them back
//       in its own way). Prints the number of differing pixels; exit
//       status 0 when none.
//   orvanth-screen-probe red SHOT.ppm
//       Prints how many pixels are clearly red (the craft's lines).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "pc/DisplayClock.h"
#include "pc/ScreenRenderer.h"
#include "pc/ScreenView.h"
#include "picture/PictureFit.h"
#include "picture/PictureScalers.h"

namespace {

using orvanth::DisplayClock;
using orvanth::HeadlessHost;
using orvanth::PictureFit;
using orvanth::PictureScalers;
using orvanth::PictureScaling;
using orvanth::PixelRect;
using orvanth::PixelSize;
using orvanth::ScreenRenderer;
using orvanth::ScreenView;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool writePpm(const std::string& path, const ScreenRenderer& renderer) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << renderer.size().width << " " << renderer.size().height << "\n255\n";
    for (const std::uint32_t pixel : renderer.pixels()) {
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                             static_cast<char>(pixel)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

// A binary PPM (P6) with 8-bit components, as ImageMagick writes it.
bool readPpm(const std::string& path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture.width >> picture.height >> maxValue;
    in.get();
    if (!in || magic != "P6" || maxValue != 255 || picture.width <= 0 || picture.height <= 0) {
        std::cerr << path << ": not an 8-bit binary PPM\n";
        return false;
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::uint32_t& pixel : picture.pixels) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char*>(rgb), 3);
        pixel = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    }
    if (!in) {
        std::cerr << path << ": cut short\n";
        return false;
    }
    return true;
}

int headlessText(const std::string& path) {
    HeadlessHost host;
    if (host.next() != HeadlessHost::Event::StartPrompt) {
        std::cerr << "the program did not stop at its prompt\n";
        return 1;
    }
    ScreenRenderer renderer;
    renderer.render(ScreenView::of(host.pc()),
                    DisplayClock::refreshStart(ScreenRenderer::CURSOR_BLINK_REFRESHES));
    std::cout << "cursor " << host.pc().cursorRow() << " " << host.pc().cursorColumn() << "\n";
    return writePpm(path, renderer) ? 0 : 1;
}

int headlessFrame(int frame, const std::string& path) {
    HeadlessHost host;
    host.next();
    host.pushCharacter('x');
    while (host.frameNumber() < frame) {
        if (host.next() == HeadlessHost::Event::Ended) {
            std::cerr << "the program ended before frame " << frame << "\n";
            return 1;
        }
    }
    ScreenRenderer renderer;
    renderer.render(ScreenView::of(host.pc()), 0);
    return writePpm(path, renderer) ? 0 : 1;
}

// The expected picture as the window scales it to the shot's size.
Picture scaledAsTheWindowDoes(const Picture& expected, PictureScaling scaling, PixelSize window) {
    Picture scaled{
        window.width, window.height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(window.width) * window.height)};
    const PixelSize size{expected.width, expected.height};
    const PixelRect area = PictureFit::pictureArea(scaling, window, size);
    std::uint32_t* origin = scaled.pixels.data() + area.y * window.width + area.x;
    PictureScalers scalers;
    scalers.forScaling(scaling).scale(expected.pixels, size, origin, {area.width, area.height},
                                      window.width);
    return scaled;
}

// Whether each colour component of a and b differs by at most `tolerance`.
bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || -d > tolerance) {
            return false;
        }
    }
    return true;
}

int compare(PictureScaling scaling, int tolerance, const std::string& expectedPath,
            const std::string& shotPath, const std::vector<PixelRect>& leftOut) {
    Picture expected;
    Picture shot;
    if (!readPpm(expectedPath, expected) || !readPpm(shotPath, shot)) {
        return 2;
    }
    // A picture of the screen's own size (a screenshot file) is compared as it is.
    const bool unscaled = shot.width == expected.width && shot.height == expected.height;
    const Picture scaled =
        unscaled ? expected : scaledAsTheWindowDoes(expected, scaling, {shot.width, shot.height});
    const PixelRect area = unscaled ? PixelRect{0, 0, shot.width, shot.height}
                                    : PictureFit::pictureArea(scaling, {shot.width, shot.height},
                                                              {expected.width, expected.height});
    // Every window pixel of the picture's area is compared, the blended ones
    // between two screen pixels too; a left-out rectangle takes in every
    // window pixel that any of its screen pixels reaches.
    const auto leftOutAt = [&](int sx, int sy) {
        for (const PixelRect& r : leftOut) {
            const int x0 = area.x + r.x * area.width / expected.width;
            const int y0 = area.y + r.y * area.height / expected.height;
            const int x1 =
                area.x + ((r.x + r.width) * area.width + expected.width - 1) / expected.width;
            const int y1 =
                area.y + ((r.y + r.height) * area.height + expected.height - 1) / expected.height;
            if (sx >= x0 - 1 && sx < x1 + 1 && sy >= y0 - 1 && sy < y1 + 1) {
                return true;
            }
        }
        return false;
    };
    long differing = 0;
    for (int sy = area.y; sy < area.y + area.height; ++sy) {
        for (int sx = area.x; sx < area.x + area.width; ++sx) {
            if (leftOutAt(sx, sy)) {
                continue;
            }
            if (!near(shot.at(sx, sy), scaled.at(sx, sy), tolerance)) {
                if (differing == 0) {
                    std::fprintf(stderr,
                                 "first difference at window pixel %d, %d: window %06X, "
                                 "expected %06X\n",
                                 sx, sy, shot.at(sx, sy), scaled.at(sx, sy));
                }
                ++differing;
            }
        }
    }
    std::cout << differing << "\n";
    return differing == 0 ? 0 : 1;
}

int countRed(const std::string& shotPath) {
    Picture shot;
    if (!readPpm(shotPath, shot)) {
        return 2;
    }
    long red = 0;
    for (const std::uint32_t pixel : shot.pixels) {
        const int r = (pixel >> 16) & 0xFF;
        const int g = (pixel >> 8) & 0xFF;
        const int b = pixel & 0xFF;
        red += (r >= 64 && g * 4 < r && b * 4 < r) ? 1 : 0;
    }
    std::cout << red << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    PictureScaling scaling = PictureScaling::Sharp;
    if (args.size() >= 3 && args[0] == "compare" && args[1] == "--scaling") {
        scaling = orvanth::pictureScalingNamed(args[2]).value_or(PictureScaling::Sharp);
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    int tolerance = 0;
    if (args.size() >= 3 && args[0] == "compare" && args[1] == "--tolerance") {
        tolerance = std::atoi(args[2].c_str());
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    if (args.size() == 2 && args[0] == "headless-text") {
        return headlessText(args[1]);
    }
    if (args.size() == 3 && args[0] == "headless-frame") {
        return headlessFrame(std::atoi(args[1].c_str()), args[2]);
    }
    if (args.size() >= 3 && args[0] == "compare" && (args.size() - 3) % 4 == 0) {
        std::vector<PixelRect> leftOut;
        for (std::size_t i = 3; i < args.size(); i += 4) {
            const int x0 = std::atoi(args[i].c_str());
            const int y0 = std::atoi(args[i + 1].c_str());
            leftOut.push_back(
                {x0, y0, std::atoi(args[i + 2].c_str()) - x0, std::atoi(args[i + 3].c_str()) - y0});
        }
        return compare(scaling, tolerance, args[1], args[2], leftOut);
    }
    if (args.size() == 2 && args[0] == "red") {
        return countRed(args[1]);
    }
    std::cerr
        << "usage: orvanth-screen-probe headless-text OUT.ppm | headless-frame N OUT.ppm |"
           " compare [--scaling MODE] [--tolerance T] EXPECTED.ppm SHOT.ppm [X0 Y0 X1 Y1]... |"
           " red SHOT.ppm\n";
    return 2;
}
