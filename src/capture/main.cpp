// orvanth-capture: flies the program headless from a key script and writes
// the screen as PNG frames, an animated GIF and the text screens.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>

#include "capture/CaptureError.h"
#include "capture/CaptureOptions.h"
#include "capture/FlightCapture.h"
#include "capture/TemporaryFiles.h"
#include "hosts/common/ProgramArguments.h"
#include "hosts/common/StandardStreams.h"
#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptError.h"

namespace {

// Flushes at once, so that a failure to deliver the buffered text becomes the exit status instead
// of passing unnoticed as the process ends.
int writeToStandardOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : orvanth::capture::EXIT_WRITE_FAILED;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvanth;
    using namespace orvanth::capture;
    // Before any file is opened, so that none takes descriptor 0, 1 or 2.
    if (!orvanth::openMissingStandardStreams()) {
        return EXIT_WRITE_FAILED;
    }
    TemporaryFiles::removeOnSignals();
    ProgramArguments arguments(argc, argv);
    try {
        const CaptureOptions options = parseCaptureOptions(arguments.count(), arguments.words());
        // Help and version are answered before the key script is opened, so neither depends on one
        // that can be read.
        if (options.help) {
            return writeToStandardOutput(captureHelpText());
        }
        if (options.version) {
            return writeToStandardOutput(captureVersionText());
        }
        // Stays null when no key script is named. captureFlight gets the bare pointer, while
        // ownership remains here until it has returned.
        std::unique_ptr<KeyScriptFile> keys;
        if (!options.keysPath.empty()) {
            keys = std::make_unique<KeyScriptFile>(options.keysPath);
        }
        captureFlight(options, keys.get(), stderr, ::isatty(STDERR_FILENO) != 0);
        return 0;
    } catch (const CaptureError& error) {
        // The first handler that matches wins, so the particular error types stand before
        // std::exception. This one carries its own exit status.
        std::fprintf(stderr, "orvanth-capture: %s\n", error.what());
        return error.exitStatus();
    } catch (const KeyScriptError& error) {
        std::fprintf(stderr, "orvanth-capture: %s\n", error.what());
        // A mistake in the key script ends with the status for bad usage, not the one for a failed
        // write.
        return EXIT_BAD_USAGE;
    } catch (const std::bad_alloc&) {
        // The text is fixed, so reporting the lack of memory builds no string.
        std::fprintf(stderr, "orvanth-capture: out of memory\n");
        return EXIT_WRITE_FAILED;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanth-capture: %s\n", error.what());
        return EXIT_WRITE_FAILED;
    }
}
