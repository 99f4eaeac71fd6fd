#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/window/WindowSettings.h"
#include "images/ScreenPng.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

// Print Screen in the window: the screen as the PC holds it, written as a
// PNG (see ScreenPng) of the size asked for, 4:3 as orvanth-capture
// --aspect writes it or the screen's own pixels as orvanth-capture --png
// does, to a new file, orvanth-0001.png, orvanth-0002.png and
// so on, never over a file that is there. Each shot says on standard error
// where it went, or in one line why it could not be written; the flight
// goes on either way.
class Screenshots {
public:
    // Into `folder` (made if need be); when empty, into the pictures folder
    // of the desktop (XDG_PICTURES_DIR, from the environment or the user's
    // user-dirs.dirs) where it exists, else into the current folder.
    explicit Screenshots(std::string folder, std::FILE* log = stderr,
                         ScreenshotSize size = ScreenshotSize::FourThree);

    // The pictures of that size, as ScreenPng makes them.
    static ScreenPng picturesOf(ScreenshotSize size);

    // Writes one; returns the file's path, or nothing when it failed.
    std::optional<std::string> take(const EmulatedPc& pc, std::uint64_t nanoseconds);

    // XDG_PICTURES_DIR as a user-dirs.dirs file sets it ("$HOME/..." or an
    // absolute path), or empty.
    static std::string picturesFolderIn(std::string_view userDirs, std::string_view home);
    // The folder shots go to when none is given.
    static std::string defaultFolder();

private:
    std::string folder_;
    std::FILE* log_;
    int next_ = 1;  // the first number that may be free
    ScreenPng png_;
};

}  // namespace orvanth
