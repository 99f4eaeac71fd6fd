#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace orvanth {

// What the terminal host is asked for. Header only and free of the host's
// libraries, so that the entry point reads these options in a build
// without the terminal host too.

// How the graphics screen is shown in a terminal: the best the terminal
// answers that it can do, or the one asked for.
enum class TerminalGraphics {
    Detect,   // ask the terminal
    Kitty,    // the kitty graphics protocol: exact pixels
    Sixel,    // sixel images: exact pixels
    Symbols,  // Unicode block symbols in colour
};

// The name terminalGraphicsNamed reads for a mode, or empty for Detect,
// which has none: it is what no option asks for.
inline std::string_view terminalGraphicsName(TerminalGraphics graphics) {
    switch (graphics) {
        case TerminalGraphics::Kitty:
            return "kitty";
        case TerminalGraphics::Sixel:
            return "sixel";
        case TerminalGraphics::Symbols:
            return "symbols";
        case TerminalGraphics::Detect:
            break;
    }
    return {};
}

// The mode named on the command line: kitty, sixel or symbols.
inline std::optional<TerminalGraphics> terminalGraphicsNamed(std::string_view name) {
    for (const TerminalGraphics graphics :
         {TerminalGraphics::Kitty, TerminalGraphics::Sixel, TerminalGraphics::Symbols}) {
        if (name == terminalGraphicsName(graphics)) {
            return graphics;
        }
    }
    return std::nullopt;
}

struct TerminalOptions {
    TerminalGraphics graphics = TerminalGraphics::Detect;
};

}  // namespace orvanth
