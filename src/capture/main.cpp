// orvanth-capture: flies the program headless from a key script and writes
// the screen as PNG frames, an animated GIF and the text screens.

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "capture/CaptureError.h"
#include "capture/CaptureOptions.h"
#include "capture/FlightCapture.h"
#include "capture/KeyScript.h"

int main(int argc, char** argv) {
    using namespace orvanth::capture;
    try {
        const CaptureOptions options = parseCaptureOptions(argc, argv);
        if (options.help) {
            const std::string_view help = captureHelpText();
            std::fwrite(help.data(), 1, help.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : EXIT_WRITE_FAILED;
        }
        const KeyScript script =
            options.keysPath.empty() ? KeyScript{} : loadKeyScript(options.keysPath);
        captureFlight(options, script, stderr, ::isatty(STDERR_FILENO) != 0);
        return 0;
    } catch (const CaptureError& error) {
        std::fprintf(stderr, "orvanth-capture: %s\n", error.what());
        return error.exitStatus();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanth-capture: %s\n", error.what());
        return EXIT_WRITE_FAILED;
    }
}
