// Writes the headless host's first frame as a binary PPM of WIDTH x HEIGHT
// pixels, each the source pixel under it (x * 320 / WIDTH, y * 200 / HEIGHT),
// to compare a terminal's screenshot with.
//   orvanth-terminal-probe WIDTH HEIGHT FILE
#include <cstdio>
#include <cstdlib>

#include "hosts/headless/HeadlessHost.h"
#include "pc/ScreenRenderer.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: orvanth-terminal-probe WIDTH HEIGHT FILE\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    orvanth::HeadlessHost host;
    host.next();
    host.pushCharacter('\r');
    host.next();
    const orvanth::EmulatedPc& pc = host.pc();
    std::FILE* file = std::fopen(argv[3], "wb");
    if (file == nullptr || width <= 0 || height <= 0) {
        return 1;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int source = (y * 200 / height) * 320 + x * 320 / width;
            const std::uint32_t pixel =
                orvanth::ScreenRenderer::toXrgb(pc.palette()[pc.framebuffer()[source]]);
            const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                          static_cast<unsigned char>(pixel >> 8),
                                          static_cast<unsigned char>(pixel)};
            std::fwrite(rgb, 1, 3, file);
        }
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
