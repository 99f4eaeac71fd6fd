/*
 * Turns modes into names and back by searching one table; names must match exactly, case included,
 * and the returned views point at string literals, so they stay valid.
 */
#include "present/PresentMode.h"

#include <array>

namespace orvanth {

namespace {

struct NamedMode {
    PresentMode mode;
    std::string_view name;
};

constexpr std::array<NamedMode, 5> MODE_NAMES = {{
    {PresentMode::Auto, "auto"},
    {PresentMode::Exact, "exact"},
    {PresentMode::Vsync, "vsync"},
    {PresentMode::Multiply, "multiply"},
    {PresentMode::Host, "host"},
}};

}  // namespace

std::string_view presentModeName(PresentMode mode) {
    for (const NamedMode& named : MODE_NAMES) {
        if (named.mode == mode) {
            return named.name;
        }
    }
    return "auto";
}

std::optional<PresentMode> presentModeNamed(std::string_view name) {
    for (const NamedMode& named : MODE_NAMES) {
        if (named.name == name) {
            return named.mode;
        }
    }
    return std::nullopt;
}

// Written out apart from the table, so a new mode must be added to both.
std::string_view presentModeNames() { return "auto, exact, vsync, multiply, host"; }

}  // namespace orvanth
