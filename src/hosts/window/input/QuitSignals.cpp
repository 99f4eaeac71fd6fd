/*
 * Puts a handler in front of those already installed for SIGINT and SIGTERM, which notes the first
 * signal and calls the handler it displaced. The constructor copies the actions it finds, so SDL's
 * must be installed before it runs, and the destructor puts them back. The state is at file scope
 * because a signal handler is given no object.
 */
#include "hosts/window/input/QuitSignals.h"

#include <array>
#include <csignal>
#include <cstddef>

namespace orvanth {

namespace {

constexpr std::array<int, 2> QUIT_SIGNALS = {SIGINT, SIGTERM};

// Written inside a handler and read outside it, hence the type; 0 means no signal yet.
volatile std::sig_atomic_t firstSignal = 0;
// The handlers found (SDL's) and whether ours stands in front of each.
std::array<struct sigaction, QUIT_SIGNALS.size()> handedOnTo{};
std::array<bool, QUIT_SIGNALS.size()> noting{};

void noteSignal(int signal);

void putInFront(std::size_t index) {
    // Starting from a copy keeps the found handler's mask and flags, so handedOnTo must be filled
    // first.
    struct sigaction ours = handedOnTo[index];
    ours.sa_handler = noteSignal;
    sigaction(QUIT_SIGNALS[index], &ours, nullptr);
}

void noteSignal(int signal) {
    if (firstSignal == 0) {
        firstSignal = signal;
    }
    for (std::size_t index = 0; index < QUIT_SIGNALS.size(); ++index) {
        if (QUIT_SIGNALS[index] == signal) {
            handedOnTo[index].sa_handler(signal);
            // SDL's handler puts itself back for the next one; ours goes in
            // front of it again.
            putInFront(index);
        }
    }
}

}  // namespace

QuitSignals::QuitSignals() {
    firstSignal = 0;
    for (std::size_t index = 0; index < QUIT_SIGNALS.size(); ++index) {
        struct sigaction found {};
        sigaction(QUIT_SIGNALS[index], nullptr, &found);
        // An SA_SIGINFO handler takes three arguments and could not be called through sa_handler;
        // the default and ignore values are not functions to call.
        noting[index] = (found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler != SIG_DFL &&
                        found.sa_handler != SIG_IGN;
        if (noting[index]) {
            handedOnTo[index] = found;
            putInFront(index);
        }
    }
}

QuitSignals::~QuitSignals() {
    for (std::size_t index = 0; index < QUIT_SIGNALS.size(); ++index) {
        if (noting[index]) {
            sigaction(QUIT_SIGNALS[index], &handedOnTo[index], nullptr);
            noting[index] = false;
        }
    }
}

bool QuitSignals::signalled() { return firstSignal != 0; }

RunEnding QuitSignals::ending() {
    switch (firstSignal) {
        case SIGINT:
            return RunEnding::Interrupted;
        case SIGTERM:
            return RunEnding::Terminated;
        default:
            return RunEnding::QuitAsked;
    }
}

}  // namespace orvanth
