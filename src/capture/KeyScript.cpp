/*
 * Turns the text of a key script into a start key and a list of timed keys in frame order.
 * loadKeyScript gathers the whole text from a file or standard input, and parseKeyScript takes it
 * apart line by line. The first fault throws a usage error, so a caller gets a complete script or
 * none.
 */
#include "capture/KeyScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "capture/CaptureError.h"
#include "capture/KeyName.h"

namespace orvanth::capture {

namespace {

// The carriage return is included so that lines ending in CR LF read like the others.
constexpr std::string_view WHITESPACE = " \t\r\v\f";

// Splits a line into its whitespace-separated words, at most `capacity` of
// them; the count may exceed the capacity to tell that there were more.
struct Words {
    static constexpr int capacity = 3;
    std::string_view word[capacity];
    int count = 0;
};

// Words past the capacity are counted but not stored: a line of five words gives count 5 and its
// first three words.
Words splitWords(std::string_view line) {
    Words words;
    std::size_t at = line.find_first_not_of(WHITESPACE);
    while (at != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(WHITESPACE, at), line.size());
        if (words.count < Words::capacity) {
            words.word[words.count] = line.substr(at, end - at);
        }
        ++words.count;
        at = line.find_first_not_of(WHITESPACE, end);
    }
    return words;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

int parseFrameNumber(std::string_view text, const std::string& where) {
    int frame = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
    // Needed besides from_chars, which accepts a leading minus sign: "-5" is refused here as not a
    // frame number.
    const bool allDigits =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits || error == std::errc::invalid_argument || end != text.data() + text.size()) {
        throw usageError(where + "expected \"start\" or a frame number, found " + quoted(text));
    }
    // Must come before the test below. On overflow from_chars leaves `frame` at 0, so 99999999999
    // would otherwise be reported as a number under 1.
    if (error == std::errc::result_out_of_range) {
        throw usageError(where + "frame number " + quoted(text) + " is too large");
    }
    if (frame < 1) {
        throw usageError(where + "frame numbers start at 1, found " + quoted(text));
    }
    return frame;
}

}  // namespace

bool KeyScript::quits() const {
    return std::any_of(keys.begin(), keys.end(),
                       [](const TimedKey& timed) { return quitsProgram(timed.key); });
}

KeyScript parseKeyScript(std::string_view text, const std::string& sourceName) {
    KeyScript script;
    int startLine = 0;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t lineEnd = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, lineEnd);
        // The limit covers a last line without a newline: for "5 Q", lineEnd is 3 and 3 characters
        // go, not 4, which ends the loop.
        text.remove_prefix(std::min(lineEnd + 1, text.size()));
        line = line.substr(0, std::min(line.find('#'), line.size()));

        const Words words = splitWords(line);
        if (words.count == 0) {
            // Blank and comment lines are skipped after being counted, so error messages give the
            // line number an editor shows.
            continue;
        }
        const std::string where = sourceName + ":" + std::to_string(lineNumber) + ": ";
        if (words.count == 1) {
            throw usageError(where + "no key after " + quoted(words.word[0]));
        }
        if (words.count > 2) {
            throw usageError(where + "one key a line, found more after " + quoted(words.word[1]));
        }
        const auto key = parseKeyName(words.word[1]);
        if (!key) {
            throw usageError(where + "unknown key " + quoted(words.word[1]));
        }
        if (words.word[0] == "start") {
            // Lines count from 1, so 0 means that no start key has been seen.
            if (startLine != 0) {
                throw usageError(where + "a second start key (the first is on line " +
                                 std::to_string(startLine) + ")");
            }
            startLine = lineNumber;
            script.startKey = *key;
        } else {
            script.keys.push_back({parseFrameNumber(words.word[0], where), *key});
        }
    }
    // Script lines may come in any order, but KeyFeeder stops at the first key that is not yet
    // due. The sort is stable so that keys of one frame keep their written order: frames 9, 4, 9
    // become 4, then the first 9, then the second.
    std::stable_sort(script.keys.begin(), script.keys.end(),
                     [](const TimedKey& a, const TimedKey& b) { return a.frame < b.frame; });
    return script;
}

KeyScript loadKeyScript(const std::string& path) {
    const bool fromStandardInput = path == "-";
    const std::string name = fromStandardInput ? "standard input" : path;
    std::FILE* file = fromStandardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw usageError("cannot open key script " + name + ": " + std::strerror(errno));
    }
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    // Saved before fclose, which may change errno.
    const int readError = std::ferror(file) ? errno : 0;
    // Standard input was not opened here, so it is left open.
    if (!fromStandardInput) {
        std::fclose(file);
    }
    if (readError != 0) {
        throw usageError("cannot read key script " + name + ": " + std::strerror(readError));
    }
    return parseKeyScript(text, name);
}

}  // namespace orvanth::capture
