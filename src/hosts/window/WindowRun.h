#pragma once

#include <memory>

#include "app/Program.h"
#include "hosts/common/BeepGate.h"
#include "hosts/common/RefreshPacer.h"
#include "hosts/common/RunClock.h"
#include "hosts/window/WindowSettings.h"
#include "hosts/window/flight/FlightPlayer.h"
#include "hosts/window/flight/FlightRecorder.h"
#include "hosts/window/flight/FrameLog.h"
#include "hosts/window/input/SdlGamepad.h"
#include "hosts/window/input/SdlKeyInput.h"
#include "hosts/window/input/WindowEvents.h"
#include "hosts/window/recording/VideoRecorder.h"
#include "hosts/window/screenshots/Screenshots.h"
#include "hosts/window/video/WindowPresenter.h"
#include "hosts/window/video/WindowScreen.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

class SdlBeeper;
class SdlDisplay;

// One run of the program in the window, from the start-up key list to the
// farewell: the PC and the program, paced by the window's clock, with the
// window's events, picture and beeper around them.
class WindowRun {
public:
    // The settings give the present mode and the screenshots' folder.
    // `recorder` writes the keys the program takes, when --record asks;
    // `player` types a script's keys, when --play asks, and any key then
    // ends the run.
    WindowRun(SdlDisplay& display, SdlBeeper& beeper, const WindowSettings& settings,
              FlightRecorder& recorder, FlightPlayer& player);

    // Runs to the end and returns the exit code: the program's own, or 0
    // when the window was closed or the process interrupted. The final text
    // screen is then echoed to standard output.
    int run();

private:
    // The time the PC runs at: the window's, plus the lead by which each
    // frame is run before its refresh instant.
    std::uint64_t displayTime() const { return clock_.now() + RefreshPacer::WAKE_LEAD_NS; }
    void noteKeysTaken(int frame);
    void waitForRefresh();
    // Shows the PC's screen as it is now; true when it changed and was
    // presented, which the frame log notes.
    bool showScreen();
    void present();
    void checkDisplay();
    void playBeeps();
    void waitForKey();
    void holdFarewell();

    SdlDisplay& display_;
    SdlBeeper& beeper_;
    BeepGate beepGate_;
    bool beepBegan_ = false;  // a beep sounded since the last frame drawn
    std::unique_ptr<EmulatedPc> pc_ = std::make_unique<EmulatedPc>();
    Program program_{pc_->platform()};
    RefreshPacer pacer_{*pc_, program_};
    RunClock clock_;
    FrameLog frameLog_;
    WindowScreen screen_;
    SdlKeyInput keys_{*pc_, frameLog_};
    FlightRecorder& recorder_;
    FlightPlayer& player_;
    Screenshots screenshots_;
    VideoRecorder videos_;
    SdlGamepad gamepad_{*pc_};
    WindowEvents events_;
    WindowPresenter presenter_;
    std::uint64_t nextDisplayCheckNs_ = 0;
};

}  // namespace orvanth
