#pragma once

#include <optional>
#include <string>

#include "picture/PictureScaling.h"
#include "present/PresentMode.h"

namespace orvanth {

// What the window is asked for. An empty path: not wanted. Header only and
// free of SDL, so that the entry point reads these options in a build
// without the window too.
struct WindowSettings {
    bool fullScreen = false;
    std::optional<int> scale;  // the first window size in units of 320 x 240
    PictureScaling scaling = PictureScaling::Sharp;
    PresentMode present = PresentMode::Auto;  // how pictures meet the monitor's refresh
    std::string recordPath;                   // the keys flown, as a key script
    bool force = false;                       // --record may write over a file
    std::string playPath;                     // a key script to fly
    std::string screenshotFolder;             // where Print Screen writes its pictures
    // This orvanth can run here in the terminal instead (it has the
    // terminal host, and standard input and output are a terminal): a
    // window that cannot open says so.
    bool terminalHere = false;

    static constexpr int MAX_SCALE = 16;
};

}  // namespace orvanth
