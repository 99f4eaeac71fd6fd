/*
 * Reads key scripts in layers: bytes come through a function pointer set for a file or a text,
 * readLine() cuts them into words, and readEntry() checks these against the line and frame numbers
 * kept from earlier lines. The first error is stored and ends the reading; startKey() and
 * nextKey() only turn it into an exception. The start key has to be asked for before the flight
 * keys, since that call reads ahead to the first frame line and leaves its key in pending_.
 */
#include "keyscript/KeyScript.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "keyscript/KeyName.h"
#include "keyscript/KeyScriptError.h"
#include "text/ShownText.h"

namespace orvanth {

namespace {

// Carriage return counts as a blank, so lines ending in "\r\n" read like those ending in "\n".
constexpr std::string_view WHITESPACE = " \t\r\v\f";

// Splits a line into its whitespace-separated words, at most `capacity` of
// them; the count may exceed the capacity to tell that there were more.
struct Words {
    static constexpr int capacity = 3;
    std::string_view word[capacity];
    int count = 0;
};

// The words are views into `line` and last only as long as its bytes. For "5 F x y" the count is
// 4, with the first three words stored.
Words splitWords(std::string_view line) {
    Words words;
    std::size_t at = line.find_first_not_of(WHITESPACE);
    while (at != std::string_view::npos) {
        // The last word has no blank after it; the search then gives npos, which min() turns into
        // the line's end.
        const std::size_t end = std::min(line.find_first_of(WHITESPACE, at), line.size());
        if (words.count < Words::capacity) {
            words.word[words.count] = line.substr(at, end - at);
        }
        ++words.count;
        at = line.find_first_not_of(WHITESPACE, end);
    }
    return words;
}

// The frame number, or nothing and the error in `error`.
std::optional<int> parseFrameNumber(std::string_view text, const std::string& where,
                                    std::string& error) {
    // A word that is no number at all is neither of the two a line starts with.
    if (!isDigits(text)) {
        error = where + "expected \"start\" or a frame number, found " + quotedText(text);
        return std::nullopt;
    }
    // Digits alone are not enough: "0" gets this far but lies below the range, which starts at 1.
    const std::optional<int> frame = readWholeNumber(text, FRAME_NUMBERS);
    if (!frame) {
        error = where + wholeNumberMistake("the frame", text, FRAME_NUMBERS);
    }
    return frame;
}

}  // namespace

KeyScriptReader::KeyScriptReader(std::FILE* file, std::string sourceName)
    : nextByte_(&nextByteOfFile), file_(file), sourceName_(std::move(sourceName)) {}

KeyScriptReader::KeyScriptReader(std::string_view text, std::string sourceName)
    : nextByte_(&nextByteOfText), source_(text), sourceName_(std::move(sourceName)) {}

int KeyScriptReader::nextByteOfFile(KeyScriptReader& reader) {
    const int c = std::getc(reader.file_);
    // EOF stands for both the end and a failed read; the stored error lets readLine() tell them
    // apart.
    if (c == EOF && std::ferror(reader.file_)) {
        reader.fail("cannot read key script " + shownPath(reader.sourceName_) + ": " +
                    std::strerror(errno));
    }
    return c;
}

int KeyScriptReader::nextByteOfText(KeyScriptReader& reader) {
    if (reader.sourceAt_ == reader.source_.size()) {
        return EOF;
    }
    // Without the cast, a byte 0xFF could become -1 where char is signed and pass for EOF.
    return static_cast<unsigned char>(reader.source_[reader.sourceAt_++]);
}

// Returns nullopt so that a caller giving any kind of optional can store the error and leave in
// one statement. Setting ended_ keeps later calls from reading on.
std::nullopt_t KeyScriptReader::fail(std::string message) {
    error_ = std::move(message);
    ended_ = true;
    return std::nullopt;
}

std::string KeyScriptReader::where() const {
    return shownPath(sourceName_) + ":" + std::to_string(lineNumber_) + ": ";
}

// The words returned point into text_, which the next call overwrites, so readEntry() finishes
// with them before another line is read.
std::optional<KeyScriptReader::Line> KeyScriptReader::readLine() {
    while (!ended_) {
        std::size_t length = 0;
        int c = 0;
        bool any = false;
        while ((c = nextByte_(*this)) != EOF && c != '\n') {
            any = true;
            // Tested before storing: 4096 bytes fit, and one more fails. Comment bytes count too.
            // The line number goes up here because the usual step below is not reached.
            if (length == MAX_LINE_BYTES) {
                ++lineNumber_;
                return fail(where() + "a line longer than " + std::to_string(MAX_LINE_BYTES) +
                            " bytes");
            }
            text_[length++] = static_cast<char>(c);
        }
        if (c == EOF) {
            if (!error_.empty()) {
                return std::nullopt;  // the read failed
            }
            // A last line without a line end is still handled, and the next call then finds ended_
            // set. With no byte read there is no such line, and nothing is counted.
            ended_ = true;
            if (!any) {
                return std::nullopt;
            }
        }
        ++lineNumber_;
        std::string_view line(text_, length);
        // The cut comes before the split, so "5 #" has a frame but no key and is refused; that key
        // has to be written as a raw byte, 0x23.
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const Words words = splitWords(line);
        if (words.count == 0) {
            continue;
        }
        if (words.count == 1) {
            return fail(where() + "no key after " + quotedText(words.word[0]));
        }
        if (words.count > 2) {
            return fail(where() + "one key a line, found more after " + quotedText(words.word[1]));
        }
        return Line{words.word[0], words.word[1]};
    }
    return std::nullopt;
}

std::optional<KeyScriptReader::Entry> KeyScriptReader::readEntry() {
    const std::optional<Line> line = readLine();
    if (!line) {
        return std::nullopt;
    }
    const std::optional<KeyStroke> key = parseKeyName(line->key);
    if (!key) {
        return fail(where() + "unknown key " + quotedText(line->key));
    }
    if (line->first == "start") {
        // Lines count from 1, so 0 in startLine_ or lastFrameLine_ means none seen yet.
        if (startLine_ != 0) {
            return fail(where() + "a second start key (the first is on line " +
                        std::to_string(startLine_) + ")");
        }
        if (lastFrameLine_ != 0) {
            return fail(where() + "the start key comes after the frame keys (line " +
                        std::to_string(lastFrameLine_) + " is frame " + std::to_string(lastFrame_) +
                        "); it goes first");
        }
        if (key->pause) {
            return fail(where() + "Pause cannot answer the start prompt");
        }
        startLine_ = lineNumber_;
        return Entry{true, {0, *key}};
    }
    std::string error;
    const std::optional<int> frame = parseFrameNumber(line->first, where(), error);
    if (!frame) {
        return fail(std::move(error));
    }
    // Equal frames are allowed, so several keys can share one: 5, 5, 7 passes, but a 6 after that
    // fails.
    if (*frame < lastFrame_) {
        return fail(where() + "frame " + std::to_string(*frame) + " comes after frame " +
                    std::to_string(lastFrame_) + " on line " + std::to_string(lastFrameLine_) +
                    "; lines go in frame order");
    }
    lastFrame_ = *frame;
    lastFrameLine_ = lineNumber_;
    // A key that ends a pause reaches no poll, so it quits nothing.
    const bool reachesBuffer = !hold_.takes(*key);
    // The hold is asked about every frame key, outside this condition, because its state must
    // follow them all even after a quit key is found. Only the first quit frame is kept.
    if (quitFrame_ == 0 && reachesBuffer && quitsProgram(*key)) {
        quitFrame_ = *frame;
    }
    return Entry{false, {*frame, *key}};
}

// Space stands unless a start line replaces it. The loop goes on after a start line, so a second
// one is reported here.
std::optional<BiosKeyCode> KeyScriptReader::readStartKey() {
    BiosKeyCode start = *KeyTranslator::translate(PcKey::Space, {});
    while (const std::optional<Entry> entry = readEntry()) {
        if (!entry->isStart) {
            pending_ = entry->timed;  // the first flight key, for nextKey()
            break;
        }
        start = entry->timed.key.word;
    }
    // The loop ends alike at the script's end and on an error; only error_ tells which.
    if (!error_.empty()) {
        return std::nullopt;
    }
    return start;
}

std::optional<TimedKey> KeyScriptReader::readNextKey() {
    if (pending_) {
        const TimedKey key = *pending_;
        pending_.reset();
        return key;
    }
    // startKey() has read past every start line: one here is out of place,
    // and readEntry() says why.
    const std::optional<Entry> entry = readEntry();
    if (!entry) {
        return std::nullopt;
    }
    return entry->timed;
}

BiosKeyCode KeyScriptReader::startKey() {
    const std::optional<BiosKeyCode> key = readStartKey();
    if (!key) {
        throw KeyScriptError(error_);
    }
    return *key;
}

std::optional<TimedKey> KeyScriptReader::nextKey() {
    const std::optional<TimedKey> key = readNextKey();
    if (!key && !error_.empty()) {
        throw KeyScriptError(error_);
    }
    return key;
}

KeyScript parseKeyScript(std::string_view text, const std::string& sourceName) {
    KeyScript script;
    KeyScriptReader reader(text, sourceName);
    script.startKey = reader.startKey();
    while (const std::optional<TimedKey> key = reader.nextKey()) {
        script.keys.push_back(*key);
    }
    // Asked last, because the reader knows only of quit keys it has already read.
    script.quits = reader.quits();
    return script;
}

}  // namespace orvanth
