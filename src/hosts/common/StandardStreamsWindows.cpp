// Windows: orvanth is a windowed program, which Windows starts without a
// console and without standard streams, so that no console window opens
// beside it when it is started from Explorer. Started from a console, it
// takes that console for the streams it was not given, so that --help and
// its messages show there; the streams a parent gave it (a file, a pipe)
// are kept. Without a console they go to NUL. The capture tool, a console
// program, has its streams already and keeps them.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "hosts/common/StandardStreams.h"

namespace orvanth {

namespace {

bool isOpen(std::FILE* stream) {
    const int descriptor = _fileno(stream);
    if (descriptor < 0) {
        return false;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Standard output is binary, as on Linux: a PNG or a GIF written there
// comes out byte for byte, and a text's lines end as they are written.
bool binaryOutput() { return _setmode(_fileno(stdout), _O_BINARY) != -1; }

}  // namespace

bool openMissingStandardStreams() {
    if (isOpen(stdin) && isOpen(stdout) && isOpen(stderr)) {
        return binaryOutput();
    }
    const bool console = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    struct Stream {
        std::FILE* stream;
        const char* consoleName;
        const char* mode;
    };
    for (const Stream& wanted : {Stream{stdin, "CONIN$", "r"}, Stream{stdout, "CONOUT$", "w"},
                                 Stream{stderr, "CONOUT$", "w"}}) {
        if (isOpen(wanted.stream)) {
            continue;
        }
        if (std::freopen(console ? wanted.consoleName : "NUL", wanted.mode, wanted.stream) ==
            nullptr) {
            return false;
        }
    }
    // What a console shows is written at once, as on a terminal.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    return binaryOutput();
}

}  // namespace orvanth
