#pragma once

#include "hosts/window/RunEnding.h"

namespace orvanth {

// Which signal asked the run to end. SDL turns SIGINT and SIGTERM into its
// quit event, which says neither that a signal came nor which; while one of
// these lives, a handler put in front of SDL's notes the first signal, then
// hands it on to SDL's as before. Only where SDL handles the signal: one
// ignored (as by a shell for a job in the background) or left to end the
// process stays so. One at a time.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // What SDL's quit event stands for: the first signal noted, or the
    // desktop's own quit when none came.
    static RunEnding ending();
    // Whether a signal has been noted, whose quit event SDL makes only when
    // its events are next gathered.
    static bool signalled();
};

}  // namespace orvanth
