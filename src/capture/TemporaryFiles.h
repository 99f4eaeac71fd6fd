#pragma once

#include <string>

namespace orvanth::capture {

// The temporary files of a run, which SIGINT, SIGTERM and SIGHUP remove
// before the tool ends by the same signal, with status 128 + its number
// (130, 143, 129). So does SIGPIPE (141), when whoever reads the tool's standard
// output or a named pipe stops reading (`| head`): a quiet end, as any
// writer to a pipe has. Files already complete under their own names stay.
// A signal that was ignored when the tool started (nohup, a background job)
// stays ignored; without SIGPIPE, a write to a closed pipe fails as any
// write can.
class TemporaryFiles {
public:
    // Installs the signal handlers; once, at start-up.
    static void removeOnSignals();

    // Keeps `path` in the table until forget(slot). A write error when the
    // table is full or the path too long to keep.
    static int remember(const std::string& path);
    static void forget(int slot);
};

}  // namespace orvanth::capture
