// Windows: Ctrl+C, Ctrl+Break and the console's closing reach the tool as
// console events, on a thread of their own, instead of signals. The handler
// removes the temporary files and leaves the event to the system, which
// ends the tool as it ends any console program so stopped.
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "capture/CaptureError.h"
#include "capture/TemporaryFiles.h"
#include "text/FileCalls.h"

namespace orvanth::capture {

namespace {

// A run writes at most a GIF, a PNG and a text picture at once.
constexpr int SLOT_COUNT = 8;

struct Slots {
    std::mutex mutex;
    std::string paths[SLOT_COUNT];
    bool inUse[SLOT_COUNT] = {};
};

Slots& slots() {
    static Slots table;
    return table;
}

BOOL WINAPI removeOnConsoleEvent(DWORD) {
    Slots& table = slots();
    const std::lock_guard<std::mutex> lock(table.mutex);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (table.inUse[i]) {
            removeFile(table.paths[i]);
            table.inUse[i] = false;
        }
    }
    return FALSE;  // the system's own handler ends the tool
}

}  // namespace

void TemporaryFiles::removeOnSignals() { SetConsoleCtrlHandler(removeOnConsoleEvent, TRUE); }

int TemporaryFiles::remember(const std::string& path) {
    Slots& table = slots();
    const std::lock_guard<std::mutex> lock(table.mutex);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!table.inUse[i]) {
            table.paths[i] = path;
            table.inUse[i] = true;
            return i;
        }
    }
    throw writeError("more than " + std::to_string(SLOT_COUNT) + " temporary files at once");
}

void TemporaryFiles::forget(int slot) {
    if (slot >= 0 && slot < SLOT_COUNT) {
        Slots& table = slots();
        const std::lock_guard<std::mutex> lock(table.mutex);
        table.inUse[slot] = false;
    }
}

}  // namespace orvanth::capture
