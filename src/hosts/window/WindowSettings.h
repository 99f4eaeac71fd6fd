#pragma once

#include <optional>
#include <string>

#include "picture/PictureLook.h"
#include "picture/PictureScaling.h"
#include "present/PresentMode.h"

namespace orvanth {

// The shape of Print Screen's pictures: 4:3 in square pixels (the graphics
// screen 1600 x 1200, each pixel a 5 x 6 block, still its palette indices;
// the text screen at the same size), which every viewer shows as the
// monitor did, or the screen's own pixels (320 x 200, 720 x 400) with their
// shape declared in the file, which most viewers ignore.
enum class ScreenshotSize { FourThree, Raw };

// What the window is asked for. An empty path: not wanted. Header only and
// free of SDL, so that the entry point reads these options in a build
// without the window too.
struct WindowSettings {
    bool fullScreen = false;
    std::optional<int> scale;  // the first window size in units of 320 x 240
    PictureScaling scaling = PictureScaling::Sharp;
    PictureLook look = PictureLook::Sharp;    // how the scaled picture looks
    PresentMode present = PresentMode::Auto;  // how pictures meet the monitor's refresh
    std::string recordPath;                   // the keys flown, as a key script
    bool force = false;                       // --record may write over a file
    std::string playPath;                     // a key script to fly
    std::string screenshotFolder;             // where Print Screen writes its pictures
    ScreenshotSize screenshotSize = ScreenshotSize::FourThree;
    std::string videoFolder;          // where Ctrl+Alt+F5 writes its videos
    std::string videoFormat = "mp4";  // their format, by its name (video::videoFormatNamed)
    // This orvanth can run here in the terminal instead (it has the
    // terminal host, and standard input and output are a terminal): a
    // window that cannot open says so.
    bool terminalHere = false;

    static constexpr int MAX_SCALE = 16;
};

}  // namespace orvanth
