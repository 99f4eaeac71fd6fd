#pragma once

#include <cstdint>

#include "pc/DisplayClock.h"

namespace orvanth::capture {

// The animated GIF's pace. The display refreshes 70.086 times a second and
// the program draws one frame a refresh, but GIF delays count hundredths of
// a second and browsers stretch delays under two hundredths. So the GIF
// keeps every second frame (frames 1, 3, 5, ...) and shows each for two
// refreshes, 2.854 hundredths on average: the delays are the differences of
// the exact show times rounded to hundredths, a run of 3s and 2s whose sum
// never drifts from the true time.
class GifPacing {
public:
    static constexpr auto REFRESH_RATE_MILLIHERTZ =
        static_cast<std::int64_t>(DisplayClock::REFRESH_MILLIHERTZ);
    static constexpr int FRAMES_PER_IMAGE = 2;

    static bool keepsFrame(int frame) { return frame % FRAMES_PER_IMAGE == 1; }

    // Hundredths of a second from the start to the beginning of refresh
    // `refresh`, rounded to the nearest.
    static std::int64_t refreshStartCentiseconds(std::int64_t refresh) {
        return (refresh * 200'000 + REFRESH_RATE_MILLIHERTZ) / (2 * REFRESH_RATE_MILLIHERTZ);
    }

    // How long the image of a kept frame stays, in hundredths of a second.
    static int delayCentiseconds(int frame) {
        return static_cast<int>(refreshStartCentiseconds(frame + FRAMES_PER_IMAGE) -
                                refreshStartCentiseconds(frame));
    }
};

}  // namespace orvanth::capture
