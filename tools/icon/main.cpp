// orvanth-icon FOLDER: writes the program's icon, the one the window shows,
// into FOLDER as an icon theme keeps it, for the install to put in the
// desktop's hicolor theme: scalable/apps/orvanth.svg and, for desktops that
// take pictures, NxN/apps/orvanth.png at the usual sizes.
// orvanth-icon --page FOLDER: the same icon for the page's web app
// manifest, flat in FOLDER: orvanth.svg, and orvanth-N.png at the sizes
// browsers ask of an installed page (192 and 512).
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

bool writePng(orvanth::PngEncoder& encoder, int size, const std::filesystem::path& path) {
    const std::vector<std::uint32_t> pixels = orvanth::WindowIcon::pixels(size);
    const std::vector<std::uint8_t>& png = encoder.encodeArgb(pixels.data(), size, size);
    return writeFile(path, png.data(), png.size());
}

// The desktop's icon theme.
bool writeThemeIcons(const std::filesystem::path& folder) {
    const std::string svg = orvanth::WindowIcon::svg();
    bool written = writeFile(folder / "scalable" / "apps" / "orvanth.svg", svg.data(), svg.size());
    orvanth::PngEncoder encoder;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
        written = writePng(encoder, size, folder / sizeFolder / "apps" / "orvanth.png") && written;
    }
    return written;
}

// The page's manifest.
bool writePageIcons(const std::filesystem::path& folder) {
    const std::string svg = orvanth::WindowIcon::svg();
    bool written = writeFile(folder / "orvanth.svg", svg.data(), svg.size());
    orvanth::PngEncoder encoder;
    for (const int size : {192, 512}) {
        written = writePng(encoder, size, folder / ("orvanth-" + std::to_string(size) + ".png")) &&
                  written;
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    const bool forPage = argc == 3 && std::string(argv[1]) == "--page";
    if (argc != 2 && !forPage) {
        std::fprintf(stderr, "usage: orvanth-icon [--page] FOLDER\n");
        return 2;
    }
    const char* folder = argv[argc - 1];
    if (!(forPage ? writePageIcons(folder) : writeThemeIcons(folder))) {
        std::fprintf(stderr, "orvanth-icon: cannot write the icon files in %s\n", folder);
        return 1;
    }
    return 0;
}
