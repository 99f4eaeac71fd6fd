#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/KeyScript.h"

namespace orvanth::capture {

// What a finished run did.
struct CaptureSummary {
    int framesRun = 0;  // frames drawn before the run stopped
    int pngsWritten = 0;
    int gifImages = 0;
    bool programQuit = false;  // the script quit the program (not the frame limit)
};

// Refuses, as a usage error, a run that would never end: no frame limit and
// no quit key in the script.
void checkRunEnds(const CaptureOptions& options, const KeyScript& script);

// Runs the unchanged program on a headless host with the script's keys and
// writes the outputs the options ask for. Output folders are made before the
// first frame. Throws a CaptureError when an output cannot be written.
CaptureSummary captureFlight(const CaptureOptions& options, const KeyScript& script,
                             std::FILE* progressOut, bool showProgress);

}  // namespace orvanth::capture
