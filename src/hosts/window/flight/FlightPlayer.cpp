/*
 * Plays a key script into the emulated PC: open() checks the script and builds the feeder, then
 * the start key goes in at the prompt and later keys frame by frame.
 */
#include "hosts/window/flight/FlightPlayer.h"

#include <cstdio>

#include "keyscript/KeyScriptError.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

bool FlightPlayer::open(const std::string& path, std::string& whyNot) {
    try {
        file_ = std::make_unique<KeyScriptFile>(path);
        file_->checkThrough();
        startKey_ = file_->reader().startKey();
        feeder_ = std::make_unique<KeyFeeder>([this] { return file_->reader().nextKey(); },
                                              file_->reader().sourceName());
        return true;
    } catch (const KeyScriptError& error) {
        whyNot = error.what();
        file_.reset();
        return false;
    }
}

void FlightPlayer::answerPrompt(EmulatedPc& pc) {
    if (playing() && !answered_) {
        // A false result leaves answered_ unset, so the next call tries the key again.
        answered_ = typeScriptKey(pc, KeyStroke{startKey_});
    }
}

void FlightPlayer::frameDrawn(int frame, EmulatedPc& pc) {
    if (!playing()) {
        return;
    }
    try {
        feeder_->feed(frame, [&pc](KeyStroke key) { return typeScriptKey(pc, key); });
    } catch (const KeyScriptError& error) {
        std::fprintf(stderr, "orvanth: %s; the rest of the script is not played\n", error.what());
        // The feeder's callback reads through file_, so the feeder goes first; a null file_ then
        // makes playing() false.
        feeder_.reset();
        file_.reset();
    }
}

}  // namespace orvanth
