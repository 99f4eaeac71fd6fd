#pragma once

#include <string>

namespace orvanth {

// SDL's video and events for the length of the run. Only drivers that show
// a window to someone are tried: SDL would otherwise settle for drawing
// offscreen, and the program would run unseen. SDL_VIDEODRIVER, when set,
// still decides.
class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return ok_; }
    // Why there is no session, in a few words, when ok() is false.
    const std::string& whyNot() const { return why_; }

    // The window system took the window away under the program: SDL's own
    // ending would wait on the X server for that window for ever, so SDL is
    // left as it is and the end of the process closes the connection.
    void leaveToTheProcessEnd() { leftToTheProcessEnd_ = true; }

private:
    bool ok_ = false;
    bool leftToTheProcessEnd_ = false;
    std::string why_;
};

}  // namespace orvanth
