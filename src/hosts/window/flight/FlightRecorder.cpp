#include "hosts/window/flight/FlightRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/QuitKey.h"
#include "keyscript/KeyName.h"
#include "pc/Nanoseconds.h"
#include "text/ShownText.h"

namespace orvanth {

namespace {

// How long the end of the run waits for a file that is slow to take the
// script's last lines.
constexpr std::uint64_t FINISH_NANOSECONDS = NANOSECONDS_PER_SECOND;

}  // namespace

FlightRecorder::~FlightRecorder() {
    if (lineFile_ != nullptr) {
        std::fclose(lineFile_);
    }
}

bool FlightRecorder::open(const std::string& path, std::string& whyNot) {
    output_.close();
    const auto cannot = [&whyNot, &path](const std::string& why) {
        whyNot = "cannot write the key script " + shownPath(path) + ": " + why;
        return false;
    };
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
        return cannot(std::strerror(errno));
    }
    if (lineFile_ == nullptr) {
        lineFile_ = fmemopen(line_.data(), line_.size(), "w");
        if (lineFile_ == nullptr) {
            const int error = errno;
            ::close(descriptor);
            return cannot(std::strerror(error));
        }
        script_ = KeyScriptWriter(lineFile_);
    }
    output_.open(descriptor);
    path_ = path;
    quitTaken_ = false;
    // The first line is written at once too, so that a file that takes
    // nothing (a full disk) is said before the flight, not during it.
    const std::string why = send(script_.writeComment(
        "a flight recorded by orvanth; orvanth-capture --keys flies it again"));
    if (!why.empty()) {
        output_.close();
        return cannot(why);
    }
    return true;
}

void FlightRecorder::keyTaken(int frame, BiosKeyCode key) {
    if (!recording()) {
        return;
    }
    if (frame == 0) {
        keep(script_.writeStartKey(key));
        return;
    }
    quitTaken_ = quitTaken_ || quitsProgram(key);
    keep(script_.writeKey({frame, key}));
}

void FlightRecorder::screenshotTaken(int frame, const std::string& path) {
    if (!recording()) {
        return;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    keep(script_.writeComment(name + " shows " +
                              (frame == 0 ? std::string("the screen before frame 1")
                                          : "frame " + std::to_string(frame))));
}

void FlightRecorder::writeWaiting() {
    if (recording() && !output_.writeWaiting()) {
        stop(std::strerror(errno));
    }
}

void FlightRecorder::endedAt(int framesDrawn) {
    if (!recording() || quitTaken_) {
        return;
    }
    keep(script_.writeComment("the window was closed here"));
    keep(script_.writeKey({framesDrawn + 1, {ESCAPE_CHARACTER, 0}}));
}

void FlightRecorder::finish() {
    if (!recording()) {
        return;
    }
    if (!output_.writeAllWithin(FINISH_NANOSECONDS)) {
        stop(std::strerror(errno));
        return;
    }
    if (const std::size_t left = output_.bytesWaiting(); left > 0) {
        std::fprintf(stderr,
                     "orvanth: cannot write the key script %s: it took no more lines in a second; "
                     "its last %zu bytes are lost\n",
                     shownPath(path_).c_str(), left);
    }
    output_.close();
}

std::string FlightRecorder::send(bool written) {
    const long length = std::ftell(lineFile_);
    std::rewind(lineFile_);
    if (!written || length <= 0) {
        return "a line too long for a key script";
    }
    if (!output_.add({line_.data(), static_cast<std::size_t>(length)})) {
        return "it takes the lines too slowly (" + std::to_string(LineOutput::CAPACITY / 1024) +
               " KiB wait)";
    }
    if (!output_.writeWaiting()) {
        return std::strerror(errno);
    }
    return {};
}

void FlightRecorder::keep(bool written) {
    if (!recording()) {
        return;
    }
    if (const std::string why = send(written); !why.empty()) {
        stop(why);
    }
}

void FlightRecorder::stop(const std::string& why) {
    std::fprintf(stderr, "orvanth: cannot write the key script %s: %s; recording stops\n",
                 shownPath(path_).c_str(), why.c_str());
    output_.close();
}

}  // namespace orvanth
