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
    // The first line is written at once too, so that a file that takes
    // nothing (a full disk) is said before the flight, not during it.
    if (file_ == nullptr ||
        !written("# a flight recorded by orvanth; orvanth-capture --keys flies it again")) {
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
    // Formatted in place: a key's name is a few characters, which a string
    // keeps without allocating, so the frame loop allocates nothing here.
    const std::string name = keyNameOf(key);
    char line[48];
    if (frame == 0) {
        std::snprintf(line, sizeof line, "start %s", name.c_str());
    } else {
        std::snprintf(line, sizeof line, "%d %s", frame, name.c_str());
    }
    writeLine(line);
    quitTaken_ = quitTaken_ || (frame > 0 && quitsProgram(key));
}

void FlightRecorder::endedAt(int framesDrawn) {
    if (file_ != nullptr && !quitTaken_) {
        writeLine("# the window was closed here");
        writeLine(
            (std::to_string(framesDrawn + 1) + " " + keyNameOf({ESCAPE_CHARACTER, 0})).c_str());
    }
}

void FlightRecorder::screenshotTaken(int frame, const std::string& path) {
    if (file_ == nullptr) {
        return;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    writeLine(
        ("# " + name + " shows " +
         (frame == 0 ? std::string("the screen before frame 1") : "frame " + std::to_string(frame)))
            .c_str());
}

bool FlightRecorder::written(const char* line) {
    return std::fputs(line, file_) >= 0 && std::fputc('\n', file_) >= 0 && std::fflush(file_) == 0;
}

void FlightRecorder::writeLine(const char* line) {
    if (!written(line)) {
        std::fprintf(stderr, "orvanth: cannot write the key script %s: %s; recording stops\n",
                     shownPath(path_).c_str(), std::strerror(errno));
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace orvanth
