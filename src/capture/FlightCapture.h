#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "keyscript/KeyScript.h"

namespace orvanth::capture {

// What a finished run did.
struct CaptureSummary {
    int framesRun = 0;  // frames drawn before the run stopped
    int pngsWritten = 0;
    int gifImages = 0;
    int videoFrames = 0;
    bool programQuit = false;  // the script quit the program (not the frame limit)
};

// Runs the unchanged program on a headless host with the script's keys (none
// when `keys` is null: Space starts the flight) and writes the outputs the
// options ask for. A script that can be read twice is read through first,
// so that its errors, and a run that would never end (no frame limit and no
// quit key), are usage errors before any file is made; a script that cannot
// (a pipe) is read as the flight goes, and the same errors end the run
// there, leaving the files already whole. Output folders are made before
// the first frame. Throws a CaptureError when an output cannot be written.
// The progress bar goes to progressOut when showProgress is set.
CaptureSummary captureFlight(const CaptureOptions& options, KeyScriptFile* keys,
                             std::FILE* progressOut, bool showProgress);

}  // namespace orvanth::capture
