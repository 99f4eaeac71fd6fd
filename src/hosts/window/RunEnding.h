#pragma once

namespace orvanth {

// What ended a run in the window, as --record's key script says it.
enum class RunEnding {
    ProgramQuit,      // the program's own end, after the flight's Q or Esc
    WindowClosed,     // its close button, or the window manager's close
    WindowDestroyed,  // another program destroyed the window
    KeyEndedPlay,     // a key pressed while --play's script flew
    ButtonEndedPlay,  // a gamepad button pressed while --play's script flew
    Interrupted,      // SIGINT
    Terminated,       // SIGTERM
    QuitAsked,        // the desktop's quit, no window closed and no signal noted
};

}  // namespace orvanth
