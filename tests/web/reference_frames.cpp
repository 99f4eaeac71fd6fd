// web_reference_frames: the headless host's pictures of the screens the
// browser test checks, as binary PPM files in the folder it is given:
//   start-up.ppm     the text screen at "Press any key to begin..." (720 x 400)
//   still-craft.ppm  a frame of the flight with the craft still (320 x 200)
// Both are drawn without the text cursor, which blinks in the browser.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "pc/ScreenRenderer.h"

namespace {

using orvanth::HeadlessHost;
using orvanth::ScreenRenderer;

// The flight is started with this key, as the browser test starts it.
constexpr std::uint8_t START_KEY = 'x';
// Any frame shows the same still craft; this one is past the first readout.
constexpr int STILL_FRAME = 30;

bool writePpm(const std::string& path, const std::vector<std::uint32_t>& pixels, int width,
              int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (const std::uint32_t pixel : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

bool writeTextScreen(const HeadlessHost& host, const std::string& path) {
    const orvanth::EmulatedPc& pc = host.pc();
    std::vector<std::uint32_t> pixels(ScreenRenderer::TEXT_WIDTH * ScreenRenderer::TEXT_HEIGHT);
    ScreenRenderer::drawText(pc.textCells(), pc.cursorRow(), pc.cursorColumn(), false, true,
                             pixels);
    return writePpm(path, pixels, ScreenRenderer::TEXT_WIDTH, ScreenRenderer::TEXT_HEIGHT);
}

bool writeGraphicsScreen(const HeadlessHost& host, const std::string& path) {
    const orvanth::EmulatedPc& pc = host.pc();
    std::vector<std::uint32_t> pixels(ScreenRenderer::GRAPHICS_WIDTH *
                                      ScreenRenderer::GRAPHICS_HEIGHT);
    ScreenRenderer::drawGraphics(pc.framebuffer(), pc.palette(), pixels);
    return writePpm(path, pixels, ScreenRenderer::GRAPHICS_WIDTH, ScreenRenderer::GRAPHICS_HEIGHT);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    HeadlessHost host;
    if (host.next() != HeadlessHost::Event::StartPrompt ||
        !writeTextScreen(host, folder + "/start-up.ppm")) {
        return 1;
    }
    host.pushCharacter(START_KEY);
    while (host.frameNumber() < STILL_FRAME) {
        if (host.next() != HeadlessHost::Event::FrameDrawn) {
            return 1;
        }
    }
    return writeGraphicsScreen(host, folder + "/still-craft.ppm") ? 0 : 1;
}
