/*
 * Lends the caller's bytes to a memory stream that is rewound after each line.
 */
#include "hosts/window/flight/LineMemory.h"

namespace orvanth::LineMemory {

std::FILE* open(char* bytes, std::size_t size) { return fmemopen(bytes, size, "w"); }

long take(std::FILE* stream, char*, std::size_t) {
    const long length = std::ftell(stream);
    // Rewinding also flushes the buffered text into the bytes.
    std::rewind(stream);
    return length;
}

}  // namespace orvanth::LineMemory
