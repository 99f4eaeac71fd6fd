#include "hosts/window/flight/FlightRecorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/QuitKey.h"
#include "keyscript/KeyName.h"
#include "text/ShownText.h"

namespace orvanth {

FlightRecorder::~FlightRecorder() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool FlightRecorder::open(const std::string& path, std::string& whyNot) {
    file_ = std::fopen(path.c_str(), "w");
    script_ = KeyScriptWriter(file_);
    // The first line is written at once too, so that a file that takes
    // nothing (a full disk) is said before the flight, not during it.
    if (file_ == nullptr ||
        !script_.writeComment(
            "a flight recorded by orvanth; orvanth-capture --keys flies it again")) {
        const int error = errno;
        whyNot = "cannot write the key script " + shownPath(path) + ": " + std::strerror(error);
        if (file_ != nullptr) {
            std::fclose(file_);
            file_ = nullptr;
        }
        return false;
    }
    path_ = path;
    return true;
}

void FlightRecorder::keyTaken(int frame, BiosKeyCode key) {
    if (file_ == nullptr) {
        return;
    }
    keepWriting(frame == 0 ? script_.writeStartKey(key) : script_.writeKey({frame, key}));
    quitTaken_ = quitTaken_ || (frame > 0 && quitsProgram(key));
}

void FlightRecorder::endedAt(int framesDrawn) {
    if (file_ == nullptr || quitTaken_) {
        return;
    }
    keepWriting(script_.writeComment("the window was closed here"));
    if (file_ != nullptr) {  // the comment was taken: the recording goes on
        keepWriting(script_.writeKey({framesDrawn + 1, {ESCAPE_CHARACTER, 0}}));
    }
}

void FlightRecorder::screenshotTaken(int frame, const std::string& path) {
    if (file_ == nullptr) {
        return;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    keepWriting(script_.writeComment(name + " shows " +
                                     (frame == 0 ? std::string("the screen before frame 1")
                                                 : "frame " + std::to_string(frame))));
}

void FlightRecorder::keepWriting(bool written) {
    if (!written) {
        std::fprintf(stderr, "orvanth: cannot write the key script %s: %s; recording stops\n",
                     shownPath(path_).c_str(), std::strerror(errno));
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace orvanth
