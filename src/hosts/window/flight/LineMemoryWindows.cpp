// Windows has no stream on memory: the line goes into a temporary file the
// system keeps in its cache and deletes when it is closed, and is read back
// into the bytes.
#include <windows.h>

#include "hosts/window/flight/LineMemory.h"

namespace orvanth::LineMemory {

std::FILE* open(char*, std::size_t) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"orv", 0, name) == 0) {
        return nullptr;
    }
    return _wfopen(name, L"w+bTD");
}

long take(std::FILE* stream, char* bytes, std::size_t size) {
    const long length = std::ftell(stream);
    std::rewind(stream);
    if (length < 0 || static_cast<unsigned long>(length) > size ||
        std::fread(bytes, 1, static_cast<std::size_t>(length), stream) !=
            static_cast<std::size_t>(length)) {
        std::rewind(stream);
        return -1;
    }
    std::rewind(stream);
    return length;
}

}  // namespace orvanth::LineMemory
