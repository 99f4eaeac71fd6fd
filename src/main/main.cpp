// orvanth: the flight demo in a window on today's desktop, or in a terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "BuildVersion.h"
#include "hosts/common/ExitStatus.h"
#include "hosts/common/StandardStreams.h"
#include "hosts/terminal/TerminalHost.h"
#include "hosts/window/WindowHost.h"
#include "main/OrvanthOptions.h"

namespace {

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvanth;
    // Before the X connection or any file takes descriptor 0, 1 or 2: the
    // farewell written to a closed standard output would go into it.
    if (!openMissingStandardStreams()) {
        return 1;
    }
    const ParsedOrvanthOptions parsed = parseOrvanthOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orvanth: %s (orvanth --help lists the options)\n",
                     parsed.error.c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    if (parsed.options.help) {
        const std::string_view help = orvanthHelpText();
        std::fwrite(help.data(), 1, help.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (parsed.options.version) {
        std::printf("orvanth %s\n", ORVANTH_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const bool inTerminal = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
    // Asked for something only the window has, it never falls back to the
    // terminal, which would leave that undone without a word.
    const bool fallBack = !hasDisplay() && inTerminal && parsed.options.windowOption.empty();
    if (parsed.options.terminal || fallBack) {
        if (!parsed.options.terminal) {
            std::fprintf(stderr, "orvanth: no display, so it runs in this terminal\n");
        }
        return runInTerminal(parsed.options.terminalOptions);
    }
    return runInWindow(parsed.options.window);
}
