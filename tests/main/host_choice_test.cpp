// Where orvanth runs: the host asked for, the window's options, the
// terminal by itself without a display, and each of the three builds
// (window and terminal, window only, terminal only) refusing in one line
// what it lacks.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "main/HostChoice.h"

namespace orvanth {
namespace {

constexpr BuiltHosts BOTH{true, true};
constexpr BuiltHosts WINDOW_ONLY{true, false};
constexpr BuiltHosts TERMINAL_ONLY{false, true};

constexpr Surroundings DESKTOP{true, false};       // a display, started from no terminal
constexpr Surroundings DESKTOP_SHELL{true, true};  // a display, in a terminal
constexpr Surroundings CONSOLE{false, true};       // no display, in a terminal
constexpr Surroundings NOTHING{false, false};      // neither: a service, a pipe

const std::string NO_TERMINAL_HOST =
    "this orvanth was built without the terminal host (zlib), so it cannot run in the "
    "terminal";
const std::string NO_WINDOW_HOST =
    "this orvanth was built without the window host (SDL2), so it runs only in a terminal, and "
    "standard input and output are not one";
const std::string SCALE_WITHOUT_WINDOW =
    "--scale is for the window, and this orvanth was built without the window host (SDL2)";
const std::string NO_DISPLAY = "no display, so it runs in this terminal";

struct ChoiceCase {
    const char* what;
    bool terminalAsked;
    const char* windowOption;
    Surroundings around;
    BuiltHosts built;
    std::optional<Host> host;
    std::string line;
};

TEST(HostChoice, TheHostAskedForOrTheOneThereIsOrOneLineWhy) {
    const ChoiceCase cases[] = {
        // Both hosts.
        {"plain, on a desktop", false, "", DESKTOP, BOTH, Host::Window, ""},
        {"plain, in a desktop's terminal", false, "", DESKTOP_SHELL, BOTH, Host::Window, ""},
        {"plain, on a console", false, "", CONSOLE, BOTH, Host::Terminal, NO_DISPLAY},
        {"plain, nothing around", false, "", NOTHING, BOTH, Host::Window, ""},
        {"--terminal on a desktop", true, "", DESKTOP, BOTH, Host::Terminal, ""},
        {"--scale on a console", false, "--scale", CONSOLE, BOTH, Host::Window, ""},
        // The window only: never the terminal.
        {"window only, on a console", false, "", CONSOLE, WINDOW_ONLY, Host::Window, ""},
        {"window only, --terminal", true, "", DESKTOP_SHELL, WINDOW_ONLY, std::nullopt,
         NO_TERMINAL_HOST},
        {"window only, --scale", false, "--scale", DESKTOP, WINDOW_ONLY, Host::Window, ""},
        // The terminal only: the terminal wherever there is one, quietly.
        {"terminal only, on a desktop's terminal", false, "", DESKTOP_SHELL, TERMINAL_ONLY,
         Host::Terminal, ""},
        {"terminal only, on a console", false, "", CONSOLE, TERMINAL_ONLY, Host::Terminal, ""},
        {"terminal only, --terminal", true, "", NOTHING, TERMINAL_ONLY, Host::Terminal, ""},
        {"terminal only, from no terminal", false, "", DESKTOP, TERMINAL_ONLY, std::nullopt,
         NO_WINDOW_HOST},
        {"terminal only, --scale", false, "--scale", DESKTOP_SHELL, TERMINAL_ONLY, std::nullopt,
         SCALE_WITHOUT_WINDOW},
    };
    for (const ChoiceCase& c : cases) {
        OrvanthOptions options;
        options.terminal = c.terminalAsked;
        options.windowOption = c.windowOption;
        const HostChoice choice = chooseHost(options, c.around, c.built);
        EXPECT_EQ(choice.host, c.host) << c.what;
        EXPECT_EQ(choice.line, c.line) << c.what;
    }
}

}  // namespace
}  // namespace orvanth
