#pragma once

#include <optional>
#include <string_view>

namespace orvanth {

// What the terminal host is asked for. Header only and free of libchafa,
// so that the entry point reads these options in a build without the
// terminal host too.

// How the graphics screen is shown in a terminal: the best the terminal
// answers that it can do, or the one asked for.
enum class TerminalGraphics {
    Detect,   // ask the terminal
    Kitty,    // the kitty graphics protocol: exact pixels
    Sixel,    // sixel images: exact pixels
    Symbols,  // Unicode block symbols in colour
};

// The mode named on the command line: kitty, sixel or symbols.
inline std::optional<TerminalGraphics> terminalGraphicsNamed(std::string_view name) {
    if (name == "kitty") {
        return TerminalGraphics::Kitty;
    }
    if (name == "sixel") {
        return TerminalGraphics::Sixel;
    }
    if (name == "symbols") {
        return TerminalGraphics::Symbols;
    }
    return std::nullopt;
}

struct TerminalOptions {
    TerminalGraphics graphics = TerminalGraphics::Detect;
};

}  // namespace orvanth
