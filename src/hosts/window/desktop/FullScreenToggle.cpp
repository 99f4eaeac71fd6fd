/*
 * Compares the state wanted with the state last seen and hands out a request when they differ and
 * none is under way. The host reports back through requested() and seen(), which this relies on to
 * advance.
 */
#include "hosts/window/desktop/FullScreenToggle.h"

namespace orvanth {

std::optional<bool> FullScreenToggle::nextRequest(std::uint64_t nowMs) {
    if (underWay_ && nowMs - requestedAtMs_ >= REQUEST_TIMEOUT_MS) {
        underWay_ = false;
        if (requestsMade_ >= MAX_REQUESTS) {
            // Never answered: take it as done rather than ask for ever.
            shown_ = requestedState_;
        }
    }
    if (underWay_ || wanted_ == shown_) {
        return std::nullopt;
    }
    return wanted_;
}

void FullScreenToggle::requested(bool fullScreen, std::uint64_t nowMs) {
    underWay_ = true;
    ++requestsMade_;
    requestedState_ = fullScreen;
    requestedAtMs_ = nowMs;
}

void FullScreenToggle::seen(bool fullScreen) {
    shown_ = fullScreen;
    // A sighting of the other state leaves the request waiting for its timeout.
    if (underWay_ && fullScreen == requestedState_) {
        underWay_ = false;
    }
    if (fullScreen == wanted_) {
        requestsMade_ = 0;
    }
}

}  // namespace orvanth
