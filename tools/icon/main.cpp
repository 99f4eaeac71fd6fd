// orvanth-icon FILE: writes the program's icon, the one the window shows, as
// the SVG file the install puts in the desktop's icon theme.
#include <cstdio>
#include <string>

#include "hosts/window/WindowIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanth-icon FILE\n");
        return 2;
    }
    const std::string svg = orvanth::WindowIcon::svg();
    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr || std::fwrite(svg.data(), 1, svg.size(), file) != svg.size() ||
        std::fclose(file) != 0) {
        std::fprintf(stderr, "orvanth-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
