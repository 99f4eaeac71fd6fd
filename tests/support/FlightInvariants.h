#pragma once

#include <array>
#include <cstdint>

#include "hosts/headless/HeadlessHost.h"
#include "pc/Framebuffer.h"

namespace orvanth {

// What holds after every frame of any flight, whatever keys were pressed:
// pitch and yaw in 0..359; the craft within the position limit, and the
// camera too, except that a followed camera may settle up to 200 beyond it in
// z, behind a craft held at the limit; every point index of the model below
// 90 and the draw and erase lists within their 45 segments; the red ramp in
// palette entries 0..63 and the mode's default colours in the rest; and a screen that is black
// everywhere except in the status text cells of row 1 and on exactly the lines of this frame, which
// are lit in shades 1..63. The lines are found by drawing the erase list
// again into a grid of its own.
//
// One checker follows one flight: it remembers which status cells have been
// painted so far, since nothing ever clears them.
class FlightInvariants {
public:
    // Checks the frame the host has just reported. False on the first broken
    // invariant, which message() then describes.
    bool checkFrame(const HeadlessHost& host);
    // Checks the end of the flight: the farewell in the text mode, exit code 0.
    bool checkEnded(const HeadlessHost& host);

    const char* message() const { return message_; }

private:
    bool checkMotion(const ProgramState& state);
    bool checkTables(const ProgramState& state);
    bool checkPalette(const EmulatedPc& pc);
    bool checkScreen(const ProgramState& state, const EmulatedPc& pc);
    bool fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::array<std::uint8_t, Framebuffer::SIZE> lineGrid_{};
    int statusCells_ = 0;
    int frame_ = 0;
    char message_[256] = {};
};

}  // namespace orvanth
