#pragma once

#include <cstddef>
#include <cstdio>

namespace orvanth::LineMemory {

// A stream that KeyScriptWriter writes one line of a key script into, kept
// in `bytes` (made once, `size` of them) so that no line allocates.
// Null, with errno saying why, when it cannot be made.
std::FILE* open(char* bytes, std::size_t size);

// The length of what was written into the stream since the last call, now
// in `bytes`; the stream starts over. A line longer than the bytes fails
// as it is written (KeyScriptWriter says so), or gives -1 here.
long take(std::FILE* stream, char* bytes, std::size_t size);

}  // namespace orvanth::LineMemory
