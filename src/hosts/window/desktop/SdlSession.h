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

private:
    bool ok_ = false;
    std::string why_;
};

}  // namespace orvanth
