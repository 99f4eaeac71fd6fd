#pragma once

#include <cstdint>
#include <optional>

namespace orvanth {

// When to ask for full screen or a window, so that toggles never stall the
// flight and the end state always follows the presses: each press flips
// the state wanted; one request is under way at a time, and the next is
// made only once the last was seen to take effect. A request not answered
// within REQUEST_TIMEOUT_MS is made again, up to MAX_REQUESTS times, since
// a window manager may miss one (sent while the window was unmapped) or
// ignore them all; then it is taken as done. Nothing here waits; the host
// asks nextRequest() as events and frames come.
class FullScreenToggle {
public:
    static constexpr std::uint64_t REQUEST_TIMEOUT_MS = 500;
    static constexpr int MAX_REQUESTS = 3;

    explicit FullScreenToggle(bool fullScreen = false) : shown_(fullScreen), wanted_(fullScreen) {}

    // The user pressed the toggle (a held key's repeats are not presses).
    void press() {
        wanted_ = !wanted_;
        requestsMade_ = 0;
    }
    // Asks for full screen (or not) from the start, as a press would.
    void want(bool fullScreen) { wanted_ = fullScreen; }

    // The request to make now, if any: full screen (true) or a window.
    std::optional<bool> nextRequest(std::uint64_t nowMs);
    // The host made the request nextRequest() gave.
    void requested(bool fullScreen, std::uint64_t nowMs);
    // The window was seen to be in full screen, or not, whoever made it so.
    void seen(bool fullScreen);
    // The window was mapped again: a request under way may have been lost
    // while it was not, so the next one may go at once.
    void mapped() { underWay_ = false; }

    bool wanted() const { return wanted_; }
    bool shown() const { return shown_; }
    bool underWay() const { return underWay_; }

private:
    bool shown_;
    bool wanted_;
    bool underWay_ = false;
    bool requestedState_ = false;
    int requestsMade_ = 0;  // for the state wanted now
    std::uint64_t requestedAtMs_ = 0;
};

}  // namespace orvanth
