// orvanth: the flight demo in a window on today's desktop, or in a terminal,
// whichever of the two hosts this build has.
#include <cstdio>
#include <cstdlib>

#include "BuildVersion.h"
#include "hosts/common/ExitStatus.h"
#include "hosts/common/ProgramArguments.h"
#include "hosts/common/StandardStreams.h"
#include "main/HostChoice.h"
#include "main/OrvanthOptions.h"
#if ORVANTH_WITH_WINDOW
#include "hosts/window/WindowHost.h"
#endif
#if ORVANTH_WITH_TERMINAL
#include "hosts/terminal/TerminalHost.h"
#endif

namespace {

// The expression uses both macros outside #if, so each needs a numeric value even for a host left
// out. chooseHost() and run() work from this same pair, so a chosen host has its case compiled in.
constexpr orvanth::BuiltHosts BUILT_HOSTS{ORVANTH_WITH_WINDOW != 0, ORVANTH_WITH_TERMINAL != 0};

int run(orvanth::Host host, const orvanth::OrvanthOptions& options, orvanth::Surroundings around) {
    switch (host) {
        case orvanth::Host::Window: {
#if ORVANTH_WITH_WINDOW
            orvanth::WindowSettings settings = options.window;
            // Both must hold: a terminal found by lookAround() counts only when this build has the
            // terminal host as well.
            settings.terminalHere = BUILT_HOSTS.terminal && around.terminal;
            return orvanth::runInWindow(settings);
#else
            (void)around;
            break;
#endif
        }
        case orvanth::Host::Terminal:
#if ORVANTH_WITH_TERMINAL
            return orvanth::runInTerminal(options.terminalOptions);
#else
            break;
#endif
    }
    return 1;  // chooseHost() never chooses a host that is not built
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvanth;
    // Before the X connection or any file takes descriptor 0, 1 or 2: the
    // farewell written to a closed standard output would go into it.
    if (!openMissingStandardStreams()) {
        return 1;
    }
    ProgramArguments arguments(argc, argv);
    const char* home = std::getenv("HOME");
    // getenv() gives null for an unset variable, from which no std::string can be made, so home
    // becomes empty here.
    const SettingsPlace place{orvanthSettingsPath(std::getenv("XDG_CONFIG_HOME"), home),
                              home != nullptr ? home : ""};
    const ParsedOrvanthOptions parsed =
        parseOrvanthOptions(arguments.count(), arguments.words(), place);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orvanth: %s (orvanth --help lists the options)\n",
                     parsed.error.c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    if (parsed.options.help) {
        const std::string_view help = orvanthHelpText();
        // A string_view need not end in a null character, so its length is passed along.
        std::fwrite(help.data(), 1, help.size(), stdout);
        // stdout may be buffered, so a failed write, to a full disk for instance, may show only at
        // the flush; the exit status is then 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (parsed.options.version) {
        std::printf("orvanth %s\n", ORVANTH_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (parsed.options.printConfig) {
        const WrittenSettings settings = orvanthSettingsText(parsed.options);
        // Checked before anything goes to stdout, so one value that cannot be written leaves the
        // output empty, not half written.
        if (!settings.mistake.empty()) {
            std::fprintf(stderr, "orvanth: %s\n", settings.mistake.c_str());
            return EXIT_BAD_COMMAND_LINE;
        }
        std::fwrite(settings.text.data(), 1, settings.text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const Surroundings around = lookAround();
    const HostChoice choice = chooseHost(parsed.options, around, BUILT_HOSTS);
    // A line may come with a chosen host too, so printing it does not end the program; only a
    // missing host does.
    if (!choice.line.empty()) {
        std::fprintf(stderr, "orvanth: %s\n", choice.line.c_str());
    }
    if (!choice.host) {
        return EXIT_BAD_COMMAND_LINE;
    }
    return run(*choice.host, parsed.options, around);
}
