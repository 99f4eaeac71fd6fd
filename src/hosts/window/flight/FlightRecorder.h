#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "hosts/window/RunEnding.h"
#include "hosts/window/flight/LineOutput.h"
#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptWriter.h"
#include "pc/KeyboardHold.h"
#include "pc/PcKey.h"

namespace orvanth {

// --record FILE: the keys the program takes, written as a key script as it
// flies: "start KEY" for the key that answered the start prompt, then "N KEY"
// for each key with the frame N whose poll took it, so that the capture tool
// (--keys) puts every key in just before that frame polls and flies the same
// flight frame for frame. Each line goes to the file at once, as far as the
// file takes it without waiting (LineOutput), so that a crash or a signal
// keeps what was flown and a file that is slow to take it never holds up
// the flight. Each screenshot taken is noted in a comment with the frame it
// shows. The end of the run is a comment saying what ended it; a flight
// ended otherwise than by its own quit key gets an Esc for the next frame,
// and a run that ended at the start prompt records no flight. A file that
// fails, or takes the lines too slowly for the buffer, is one line on
// standard error; the flight goes on unrecorded, the file holding only
// whole lines.
class FlightRecorder {
public:
    FlightRecorder() = default;
    ~FlightRecorder();
    FlightRecorder(const FlightRecorder&) = delete;
    FlightRecorder& operator=(const FlightRecorder&) = delete;

    // Creates the file, or empties it; a file that holds something already
    // is emptied only when `writeOver` says so. False, with the reason, when
    // it cannot or may not.
    bool open(const std::string& path, bool writeOver, std::string& whyNot);
    bool recording() const { return output_.isOpen(); }

    // A key the program took: at the start prompt (frame 0) or in frame N's poll.
    void keyTaken(int frame, BiosKeyCode key);
    // A key press that began or ended a hold of the program (Pause, and the
    // key after it) once frame N was shown; written after the keys taken in
    // the same step, which the program polled before the hold could stop it.
    // At the start prompt (frame 0) it changes nothing a script flies.
    void holdKeyPressed(int frame, KeyStroke key);
    // A screenshot was written to `path` while the screen held the picture
    // of frame `frame` (0: none drawn yet): a comment says so, so that
    // the capture tool's frame of that number can be found for it.
    void screenshotTaken(int frame, const std::string& path);
    // Once a frame: the lines that found the file full go as far as it
    // takes them now.
    void writeWaiting();
    // The run ended by `ending` after `framesDrawn`: the script's last lines
    // say so. Written without waiting, as the rest.
    void ended(RunEnding ending, int framesDrawn);
    // The run is over: the file is given a moment to take the lines still
    // waiting, and closed; lines it did not take are said in one line.
    void finish();

private:
    // After each line of the script, written by `script_` into `line_`
    // (`written` says whether it all went in): the line joins the file's
    // queue, which is written as far as the file takes it. Empty, or why
    // the line or the file failed.
    std::string send(bool written);
    // The same during the flight, where a failure ends the recording in one
    // line on standard error.
    void keep(bool written);
    void stop(const std::string& why);

    LineOutput output_;
    // The line being written, as KeyScriptWriter writes it: its FILE writes
    // into `line_`, made once, so that no line allocates.
    std::array<char, MAX_LINE_BYTES + 2> line_{};
    std::FILE* lineFile_ = nullptr;
    KeyScriptWriter script_{nullptr};
    std::string path_;
    bool startTaken_ = false;
    bool quitTaken_ = false;
    KeyboardHold hold_;  // whether the flight as written leaves the program held
};

}  // namespace orvanth
