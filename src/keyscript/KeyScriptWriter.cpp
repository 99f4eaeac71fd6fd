#include "keyscript/KeyScriptWriter.h"

#include <charconv>
#include <string>

#include "keyscript/KeyName.h"

namespace orvanth {

namespace {

// `text` at `at` in `line`; what follows it.
char* put(std::string_view text, char* at) {
    for (const char c : text) {
        *at++ = c;
    }
    return at;
}

}  // namespace

// Made by hand rather than printed, which would take the page's module a
// formatter of many kilobytes for two words. A key's name is a few
// characters, which a string keeps without allocating.
std::string_view KeyScriptWriter::startKeyLine(BiosKeyCode key, KeyLine& line) {
    char* end = put(keyNameOf(KeyStroke{key}), put("start ", line.data()));
    *end++ = '\n';
    return {line.data(), static_cast<std::size_t>(end - line.data())};
}

std::string_view KeyScriptWriter::keyLine(const TimedKey& key, KeyLine& line) {
    char* end = std::to_chars(line.data(), line.data() + line.size(), key.frame).ptr;
    *end++ = ' ';
    end = put(keyNameOf(key.key), end);
    *end++ = '\n';
    return {line.data(), static_cast<std::size_t>(end - line.data())};
}

bool KeyScriptWriter::writeStartKey(BiosKeyCode key) {
    KeyLine line;
    return written(startKeyLine(key, line));
}

bool KeyScriptWriter::writeKey(const TimedKey& key) {
    KeyLine line;
    return written(keyLine(key, line));
}

bool KeyScriptWriter::written(std::string_view line) {
    return std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
           std::fflush(file_) == 0;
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
