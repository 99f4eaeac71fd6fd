#pragma once

#include <array>
#include <cstdio>
#include <string_view>

#include "keyscript/KeyScript.h"
#include "pc/PcKey.h"

namespace orvanth {

// Writes a key script the way KeyScriptReader reads it: "start KEY" for the
// key that answers the start prompt, "N KEY" for a key frame N's poll takes,
// each key by its name (keyNameOf), and "# TEXT" for a comment. The lines
// go in the order the reader asks for: the start key first, then frames
// 1 to MAX_FRAME in order. Each line is flushed as it is written, so that a
// file read meanwhile, or left by a crash, holds every line written so far.
// Writing allocates nothing for a key. The file is not owned.
class KeyScriptWriter {
public:
    explicit KeyScriptWriter(std::FILE* file) : file_(file) {}

    // Each is false, with errno saying why, when the file did not take the
    // whole line.
    bool writeStartKey(BiosKeyCode key);
    bool writeKey(const TimedKey& key);
    // A line break in `text` is written as a space, so the comment stays
    // one line.
    bool writeComment(std::string_view text);

    // The lines themselves, line end included, for a script kept in memory
    // (the page's): made in `line`, whose room they never outgrow.
    using KeyLine = std::array<char, 32>;
    static std::string_view startKeyLine(BiosKeyCode key, KeyLine& line);
    static std::string_view keyLine(const TimedKey& key, KeyLine& line);

private:
    bool written(std::string_view line);
    bool lineEnded();

    std::FILE* file_;
};

}  // namespace orvanth
