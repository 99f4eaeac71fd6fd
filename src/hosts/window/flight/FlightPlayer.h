#pragma once

#include <memory>
#include <string>

#include "keyscript/KeyFeeder.h"
#include "keyscript/KeyScript.h"
#include "pc/PcKey.h"

namespace orvanth {

class EmulatedPc;

// --play FILE: a key script flown in the window at the true pace, its keys
// going into the keyboard buffer exactly as the capture tool puts them there
// (the start key at the prompt, frame N's keys once frame N is drawn, keys
// that find the buffer full held back for the next frames), so the flight
// is the one the script makes headless.
class FlightPlayer {
public:
    // Opens the script; a file is read through once, so that an error in it
    // is said before the window opens. False, with that one line, when the
    // script cannot be read or is wrong.
    bool open(const std::string& path, std::string& whyNot);
    bool playing() const { return file_ != nullptr; }

    // At the start prompt: puts the script's start key into the buffer, once.
    void answerPrompt(EmulatedPc& pc);
    // Frame `frame` is drawn: its keys go in. A script read as the flight
    // goes (from standard input) that turns out wrong is one line on
    // standard error, and the playing stops.
    void frameDrawn(int frame, EmulatedPc& pc);

private:
    std::unique_ptr<KeyScriptFile> file_;
    std::unique_ptr<KeyFeeder> feeder_;
    BiosKeyCode startKey_{};
    bool answered_ = false;
};

}  // namespace orvanth
