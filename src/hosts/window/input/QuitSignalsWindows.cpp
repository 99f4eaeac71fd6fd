// Windows: no POSIX signals end a windowed program. Ctrl+C in the console
// it was started from reaches SDL, which turns it into its quit event, and
// that is the desktop's quit here.
#include "hosts/window/input/QuitSignals.h"

namespace orvanth {

QuitSignals::QuitSignals() = default;

QuitSignals::~QuitSignals() = default;

RunEnding QuitSignals::ending() { return RunEnding::QuitAsked; }

// No signal is ever noted here: SDL already holds Ctrl+C's quit event.
bool QuitSignals::signalled() { return false; }

}  // namespace orvanth
