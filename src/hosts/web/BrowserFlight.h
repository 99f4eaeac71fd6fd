#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "keyscript/KeyFeeder.h"
#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptLink.h"
#include "keyscript/KeyScriptWriter.h"
#include "pc/PcKey.h"

namespace orvanth {

class EmulatedPc;

// The page's flight as a key script, for a link that shares it, and a
// shared flight flown again.
//
// Recording: every key the program takes since the start-up screen, with
// the frame whose poll took it ("start KEY" for the start prompt's), in the
// key script the window's --record writes. The script is kept in a buffer of
// MAX_SCRIPT_BYTES made once; a flight that outgrows it stops being
// recorded, and says so.
//
// Playing: a script flown at the page's pace with its keys going into the
// keyboard buffer exactly as the capture tool puts them there (the start key
// at the prompt, frame N's keys once frame N is drawn, keys that find the
// buffer full held back for the next frames), so that frame N is the
// capture tool's frame N.
class BrowserFlight {
public:
    // The longest script a link may hold, and the page may record.
    static constexpr std::size_t MAX_SCRIPT_BYTES = KeyScriptLink::MAX_SCRIPT_BYTES;
    static_assert(MAX_SCRIPT_BYTES / 4 < MAX_KEYS_WAITING,
                  "a line of a key script is 4 bytes or more");

    BrowserFlight();

    // A new run of the program: an empty recording; a flight played goes on.
    void startRecording();
    // A key the program took: at the start prompt (frame 0) or in frame N's
    // poll; or a press that began or ended a hold (Pause, and the key after
    // it) once frame N was shown, given after the keys taken in that step.
    void keyTaken(int frame, KeyStroke key);
    // The flight recorded so far; false when it outgrew the buffer.
    std::string_view script() const;
    bool recordingWhole() const { return whole_; }

    // Reads `script` through and, when it is a key script, plays it from the
    // next start-up screen; otherwise nothing, and the one line that says
    // why, naming the script `sourceName`.
    std::optional<std::string> play(std::string_view script, const std::string& sourceName);
    bool playing() const { return feeder_ != nullptr; }
    // Stops playing: the keys are the user's.
    void stopPlaying();
    // At the start prompt: the script's start key into the buffer, once.
    void answerPrompt(EmulatedPc& pc);
    // Frame `frame` is drawn: its keys go in. True when the script has been
    // played to its end, every key in the buffer; it then stops playing.
    bool frameDrawn(int frame, EmulatedPc& pc);

private:
    std::unique_ptr<char[]> recorded_;
    std::size_t recordedBytes_ = 0;
    bool whole_ = true;

    std::string played_;  // the script played, which its reader reads
    std::unique_ptr<KeyScriptReader> reader_;
    std::unique_ptr<KeyFeeder> feeder_;
    BiosKeyCode startKey_{};
    bool answered_ = false;
};

}  // namespace orvanth
