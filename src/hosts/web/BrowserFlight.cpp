#include "hosts/web/BrowserFlight.h"

namespace orvanth {

BrowserFlight::BrowserFlight() : recorded_(std::make_unique<char[]>(MAX_SCRIPT_BYTES)) {}

void BrowserFlight::startRecording() {
    recordedBytes_ = 0;
    whole_ = true;
}

// Each line goes whole into the buffer made once, or the recording stops.
void BrowserFlight::keyTaken(int frame, KeyStroke key) {
    KeyScriptWriter::KeyLine room;
    const std::string_view line = frame == 0 ? KeyScriptWriter::startKeyLine(key.word, room)
                                             : KeyScriptWriter::keyLine({frame, key}, room);
    whole_ = whole_ && line.size() <= MAX_SCRIPT_BYTES - recordedBytes_;
    if (whole_) {
        line.copy(recorded_.get() + recordedBytes_, line.size());
        recordedBytes_ += line.size();
    }
}

std::string_view BrowserFlight::script() const { return {recorded_.get(), recordedBytes_}; }

std::optional<std::string> BrowserFlight::play(std::string_view script,
                                               const std::string& sourceName) {
    stopPlaying();
    if (script.size() > MAX_SCRIPT_BYTES) {
        return sourceName + ": a key script longer than " + std::to_string(MAX_SCRIPT_BYTES) +
               " bytes";
    }
    // Read through first, so that a wrong line is said before the flight.
    KeyScriptReader check(script, sourceName);
    if (check.readStartKey()) {
        while (check.readNextKey()) {
        }
    }
    if (!check.error().empty()) {
        return check.error();
    }
    played_.assign(script);
    reader_ = std::make_unique<KeyScriptReader>(std::string_view(played_), sourceName);
    startKey_ = *reader_->readStartKey();
    feeder_ = std::make_unique<KeyFeeder>([this] { return reader_->readNextKey(); }, sourceName);
    answered_ = false;
    return std::nullopt;
}

void BrowserFlight::stopPlaying() {
    feeder_.reset();
    reader_.reset();
}

void BrowserFlight::answerPrompt(EmulatedPc& pc) {
    if (playing() && !answered_) {
        answered_ = typeScriptKey(pc, KeyStroke{startKey_});
    }
}

bool BrowserFlight::frameDrawn(int frame, EmulatedPc& pc) {
    if (!playing()) {
        return false;
    }
    // Read through before it is played, the script has no wrong line; nor
    // can a script MAX_SCRIPT_BYTES long hold the keys that would overfill
    // the feeder's MAX_KEYS_WAITING.
    feeder_->feed(frame, [&pc](KeyStroke key) { return typeScriptKey(pc, key); });
    if (feeder_->scriptEnded() && feeder_->keysWaiting() == 0) {
        stopPlaying();
        return true;
    }
    return false;
}

}  // namespace orvanth
