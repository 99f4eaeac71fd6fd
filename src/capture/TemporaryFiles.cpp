#include "capture/TemporaryFiles.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "capture/CaptureError.h"

namespace orvanth::capture {

namespace {

// The table the signal handler reads: a path is written whole before its
// slot is marked in use, and the slot is freed before the path changes, both
// with the signals blocked, so the handler never sees half a name.
struct Slot {
    volatile sig_atomic_t inUse = 0;
    char path[PATH_MAX] = {};
};

// A run writes at most a GIF, a PNG and a text picture at once.
constexpr int SLOT_COUNT = 8;
Slot slots[SLOT_COUNT];

constexpr int HANDLED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Removes the temporary files, then ends the tool by the signal itself, so
// that whoever started it sees it ended by that signal (a shell then stops
// a loop that Ctrl-C interrupted, as it would for any other program), with
// the status 128 + the signal's number.
extern "C" void removeAndExit(int signalNumber) {
    for (Slot& slot : slots) {
        if (slot.inUse != 0) {
            ::unlink(slot.path);
        }
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signalNumber, &standard, nullptr);
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, signalNumber);
    sigprocmask(SIG_UNBLOCK, &own, nullptr);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);
}

// Blocks the handled signals for as long as it lives.
class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signalNumber : HANDLED_SIGNALS) {
            sigaddset(&blocked, signalNumber);
        }
        sigprocmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

void TemporaryFiles::removeOnSignals() {
    for (const int signalNumber : HANDLED_SIGNALS) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeAndExit;
        sigfillset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

int TemporaryFiles::remember(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        throw writeError("a temporary file name longer than " + std::to_string(PATH_MAX - 1) +
                         " bytes");
    }
    const SignalsBlocked blocked;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (slots[i].inUse == 0) {
            std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
            slots[i].inUse = 1;
            return i;
        }
    }
    throw writeError("more than " + std::to_string(SLOT_COUNT) + " temporary files at once");
}

void TemporaryFiles::forget(int slot) {
    if (slot >= 0 && slot < SLOT_COUNT) {
        const SignalsBlocked blocked;
        slots[slot].inUse = 0;
    }
}

}  // namespace orvanth::capture
