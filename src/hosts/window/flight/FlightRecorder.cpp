/*
 * Records the keys of a flight as a key script while the flight runs. Each key or comment is
 * formatted into a small memory stream, and send() passes the bytes to a line output that holds
 * what the file has not yet taken. keep() wraps send() and stops the recording on the first
 * failure. ended() writes the closing lines but closes nothing, so finish() has to come after it
 * to write out what still waits.
 */
#include "hosts/window/flight/FlightRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "app/QuitKey.h"
#include "keyscript/KeyName.h"
#include "pc/Nanoseconds.h"
#include "text/ShownText.h"

namespace orvanth {

namespace {

// How long the end of the run waits for a file that is slow to take the
// script's last lines.
constexpr std::uint64_t FINISH_NANOSECONDS = NANOSECONDS_PER_SECOND;

// What ended the run, as the script's last comment says it.
std::string_view whatEnded(RunEnding ending) {
    switch (ending) {
        case RunEnding::ProgramQuit:
            return "Q (or Esc) ended the flight";
        case RunEnding::WindowClosed:
            return "the window was closed";
        case RunEnding::WindowDestroyed:
            return "another program destroyed the window";
        case RunEnding::KeyEndedPlay:
            return "a key ended the playing";
        case RunEnding::ButtonEndedPlay:
            return "a gamepad button ended the playing";
        case RunEnding::Interrupted:
            return "SIGINT ended the run";
        case RunEnding::Terminated:
            return "SIGTERM ended the run";
        case RunEnding::QuitAsked:
            return "the desktop asked the run to end";
    }
    return "the run ended";
}

}  // namespace

FlightRecorder::~FlightRecorder() {
    if (lineFile_ != nullptr) {
        std::fclose(lineFile_);
    }
}

bool FlightRecorder::open(const std::string& path, bool writeOver, std::string& whyNot) {
    output_.close();
    const auto cannot = [&whyNot, &path](const std::string& why) {
        whyNot = "cannot write the key script " + shownPath(path) + ": " + why;
        return false;
    };
    // Opened without emptying it, so that a file refused is left as it was.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
        return cannot(std::strerror(errno));
    }
    struct stat status {};
    // Only a regular file with content is refused or emptied; an empty file, a pipe or a device
    // goes straight through.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        if (!writeOver) {
            ::close(descriptor);
            return cannot("it holds something already (--force writes over it)");
        }
        if (ftruncate(descriptor, 0) != 0) {
            // Saved first, because close() may change errno.
            const int error = errno;
            ::close(descriptor);
            return cannot(std::strerror(error));
        }
    }
    if (lineFile_ == nullptr) {
        // Made once and kept for later recordings, since the writer holds this stream; each line
        // is written from the start of line_ again.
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
    startTaken_ = false;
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
        startTaken_ = true;
        keep(script_.writeStartKey(key));
        return;
    }
    // Once set it stays set until the next open(), so keys taken during the farewell do not hide
    // that the flight was quit.
    quitTaken_ = quitTaken_ || quitsProgram(KeyStroke{key});
    keep(script_.writeKey({frame, key}));
}

void FlightRecorder::holdKeyPressed(int frame, KeyStroke key) {
    if (!recording() || frame == 0) {
        return;
    }
    // Followed here so that ended() knows whether the script stops in the middle of a hold.
    hold_.takes(key);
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
    // errno is read straight after the failed write, before another call can change it.
    if (recording() && !output_.writeWaiting()) {
        stop(std::strerror(errno));
    }
}

void FlightRecorder::ended(RunEnding ending, int framesDrawn) {
    if (!recording()) {
        return;
    }
    // After the flight's own quit key, whatever came only cut its farewell short.
    if (quitTaken_) {
        ending = RunEnding::ProgramQuit;
    }
    const std::string what(whatEnded(ending));
    if (!startTaken_) {
        // Flown by the capture tool, an Esc would make a flight of it.
        keep(script_.writeComment(what + " at the start-up screen: no flight was flown"));
        std::fprintf(stderr, "orvanth: the flight never began, so the key script %s holds none\n",
                     shownPath(path_).c_str());
        return;
    }
    keep(script_.writeComment(what + " here"));
    // A flight quit by its own key has that key in the script already; the other endings need an
    // Esc added, or the replay would not end here.
    if (ending != RunEnding::ProgramQuit) {
        // Held by Pause, the program takes no key: a first Esc ends the hold.
        const int escapes = hold_.held() ? 2 : 1;
        for (int i = 0; i < escapes; ++i) {
            // With 120 frames drawn and the hold on, two Esc keys are written for frame 121;
            // without the hold, one.
            keep(script_.writeKey({framesDrawn + 1, {{ESCAPE_CHARACTER, 0}}}));
        }
    }
}

void FlightRecorder::finish() {
    if (!recording()) {
        return;
    }
    // False is a write error, with its reason in errno. Running out of time is not: it shows as
    // bytes still waiting below.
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
    // The order matters: ftell() gives the line's length before rewind() resets it, and rewind()
    // also flushes the stream, so that line_ holds the text. It runs even for a failed line, so
    // the next one starts at the beginning.
    std::rewind(lineFile_);
    if (!written || length <= 0) {
        return "a line too long for a key script";
    }
    // The output refuses a line it has no room for, which happens when the file falls too far
    // behind; the flight is not held up for it.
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
    // Checked for each line, since ended() keeps several in a row and an earlier one may have led
    // to stop().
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
