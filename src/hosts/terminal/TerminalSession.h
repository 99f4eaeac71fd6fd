#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvanth {

// The terminal on standard input and output, taken over for the length of a
// run: raw input (so that Ctrl+C and Ctrl+Z are keys, not signals), the
// alternate screen, no cursor, no line wrap, output that never blocks. It is
// given back as it was on every way out: the session ending, exit(), the
// interrupt, termination and hang-up signals (which also end the run), and a
// crash signal (after which the process still dies of it). A stop signal
// gives the terminal back while stopped and takes it again on continuing.
class TerminalSession {
public:
    // Nothing, with the reason, when standard input or output is no terminal.
    // Only one session exists at a time.
    static std::unique_ptr<TerminalSession> open(std::string& whyNot);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Adds a sequence to write when the terminal is given back, ahead of the
    // session's own (a protocol mode turned on, for example). At most a
    // few dozen bytes in all.
    void undoOnExit(std::string_view sequence);

    // Turns a terminal mode on now and again whenever the terminal is taken
    // back (after a stop), and off with the rest when it is given back. At
    // most a few dozen bytes in all.
    void keepMode(std::string_view on, std::string_view off);

    // Gives the terminal back now; later calls do nothing.
    void restore();

    // The terminal's size in characters and, where it says, in pixels.
    struct Size {
        int columns = 80;
        int rows = 24;
        int pixelWidth = 0;
        int pixelHeight = 0;
    };
    Size size() const;

    // The interrupt, termination or hang-up signal that asked the run to end,
    // or 0.
    static int endingSignal();
    // True once after the window changed size or the process continued
    // after a stop: the screen must be drawn again in full.
    static bool takeRedrawRequest();

private:
    TerminalSession() = default;
};

}  // namespace orvanth
