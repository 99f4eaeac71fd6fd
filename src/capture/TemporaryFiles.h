#pragma once

#include <string>

namespace orvanth::capture {

// The temporary files of a run, which SIGINT, SIGTERM and SIGHUP remove
// before the tool ends with status 128 + the signal's number (130, 143,
// 129). Files already complete under their own names stay. A signal that
// was ignored when the tool started (nohup, a background job) stays
// ignored.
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
