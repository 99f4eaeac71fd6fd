// orvanth-icon FOLDER: writes the program's icon, the one the window shows,
// into FOLDER as an icon theme keeps it, for the install to put in the
// desktop's hicolor theme: scalable/apps/orvanth.svg and, for desktops that
// take pictures, NxN/apps/orvanth.png at the usual sizes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "images/PngEncoder.h"
#include "picture/WindowIcon.h"

namespace {

bool writeFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanth-icon FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string svg = orvanth::WindowIcon::svg();
    bool written = writeFile(folder / "scalable" / "apps" / "orvanth.svg", svg.data(), svg.size());
    orvanth::PngEncoder encoder;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::vector<std::uint32_t> pixels = orvanth::WindowIcon::pixels(size);
        const std::vector<std::uint8_t>& png = encoder.encodeArgb(pixels.data(), size, size);
        const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
        written = writeFile(folder / sizeFolder / "apps" / "orvanth.png", png.data(), png.size()) &&
                  written;
    }
    if (!written) {
        std::fprintf(stderr, "orvanth-icon: cannot write the icon files in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
