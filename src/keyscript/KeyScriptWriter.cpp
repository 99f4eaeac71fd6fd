#include "keyscript/KeyScriptWriter.h"

#include <string>

#include "keyscript/KeyName.h"

namespace orvanth {

bool KeyScriptWriter::writeStartKey(BiosKeyCode key) {
    // A key's name is a few characters, which a string keeps without
    // allocating.
    const std::string name = keyNameOf(key);
    return std::fprintf(file_, "start %s", name.c_str()) >= 0 && lineEnded();
}

bool KeyScriptWriter::writeKey(const TimedKey& key) {
    const std::string name = keyNameOf(key.key);
    return std::fprintf(file_, "%d %s", key.frame, name.c_str()) >= 0 && lineEnded();
}

bool KeyScriptWriter::writeComment(std::string_view text) {
    if (std::fputs("# ", file_) < 0) {
        return false;
    }
    for (const char c : text) {
        if (std::fputc(c == '\n' ? ' ' : c, file_) == EOF) {
            return false;
        }
    }
    return lineEnded();
}

bool KeyScriptWriter::lineEnded() {
    return std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
}

}  // namespace orvanth
