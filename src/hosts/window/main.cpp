// orvanth: the flight demo in a window on today's desktop.
#include <cstdio>

#include "BuildVersion.h"
#include "hosts/window/WindowHost.h"
#include "hosts/window/WindowOptions.h"

int main(int argc, char** argv) {
    using namespace orvanth;
    // An error is looked at before help and version, so a command line with a mistake in it prints
    // only the complaint, even beside --help.
    const ParsedWindowOptions parsed = parseWindowOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orvanth: %s (orvanth --help lists the options)\n",
                     parsed.error.c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    if (parsed.options.help) {
        const std::string_view help = windowHelpText();
        std::fwrite(help.data(), 1, help.size(), stdout);
        // The text may still sit in stdio's buffer; flushing here lets a failed write, such as to
        // a full disk, show in the exit status.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (parsed.options.version) {
        std::printf("orvanth %s\n", ORVANTH_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return runInWindow(parsed.options);
}
