#pragma once

#include <cstdio>
#include <string>

#include "keyscript/KeyScriptWriter.h"
#include "pc/PcKey.h"

namespace orvanth {

// --record FILE: the keys the program takes, written as a key script as it
// flies: "start KEY" for the key that answered the start prompt, then "N KEY"
// for each key with the frame N whose poll took it, so that the capture tool
// (--keys) puts every key in just before that frame polls and flies the same
// flight frame for frame. Each line reaches the file at once, so a crash or
// a signal keeps what was flown. A flight ended by closing the window ends
// the script with an Esc for the next frame; each screenshot taken is noted
// in a comment with the frame it shows. A write that fails is one line
// on standard error; the flight goes on unrecorded.
class FlightRecorder {
public:
    FlightRecorder() = default;
    ~FlightRecorder();
    FlightRecorder(const FlightRecorder&) = delete;
    FlightRecorder& operator=(const FlightRecorder&) = delete;

    // Creates (or empties) the file; false, with the reason, when it cannot.
    bool open(const std::string& path, std::string& whyNot);
    bool recording() const { return file_ != nullptr; }

    // A key the program took: at the start prompt (frame 0) or in frame N's poll.
    void keyTaken(int frame, BiosKeyCode key);
    // The window was closed, or the process interrupted, after `framesDrawn`.
    void endedAt(int framesDrawn);
    // A screenshot was written to `path` while the screen held the picture
    // of frame `frame` (0: none drawn yet): a comment says so, so that
    // the capture tool's frame of that number can be found for it.
    void screenshotTaken(int frame, const std::string& path);

private:
    // After each line of the flight: a line the file did not take is said,
    // with errno saying why, and ends the recording.
    void keepWriting(bool written);

    std::FILE* file_ = nullptr;
    KeyScriptWriter script_{nullptr};
    std::string path_;
    bool quitTaken_ = false;
};

}  // namespace orvanth
