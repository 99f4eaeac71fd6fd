#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/KeyTranslator.h"
#include "pc/KeyboardHold.h"
#include "text/WholeNumber.h"

namespace orvanth {

// A key the script presses once frame `frame` is shown: a key word goes into
// the keyboard buffer just before that frame polls it; Pause holds the
// program, whose frames then go on as pictures of the same screen, one a
// refresh, until the next key pressed.
struct TimedKey {
    int frame = 1;
    KeyStroke key;
};

// Limits of a key script, named in the messages that enforce them.
inline constexpr int MAX_FRAME = 2'000'000'000;           // frame numbers, and --frames
inline constexpr std::size_t MAX_LINE_BYTES = 4096;       // a line, its line end aside
inline constexpr std::size_t MAX_KEYS_WAITING = 100'000;  // keys due but not yet in the buffer
inline constexpr WholeNumberRange FRAME_NUMBERS{1, MAX_FRAME};

// Reads a key script one line at a time, so that a script of any length
// takes the same memory: "start KEY" for the start prompt, then "N KEY" for
// frame N (counted from 1), in frame order; "#" starts a comment, blank lines
// are skipped. Every line that is not so, a line longer than MAX_LINE_BYTES
// and a failed read is a usage error naming the source and the line. The
// file, or the text, is not owned.
class KeyScriptReader {
public:
    KeyScriptReader(std::FILE* file, std::string sourceName);
    // A script held in memory, which the reader reads without a file.
    KeyScriptReader(std::string_view text, std::string sourceName);

    // The key that answers "Press any key to begin...": reads up to the first
    // frame line. Space when the script names none.
    BiosKeyCode startKey();
    // The next flight key, in order; nothing once the script is read to its end.
    std::optional<TimedKey> nextKey();
    // Each throws the usage error as a KeyScriptError.

    // The same without throwing, for a program built without exceptions (the
    // page): nothing once a usage error is found, which error() then says,
    // and nothing more after it.
    std::optional<BiosKeyCode> readStartKey();
    std::optional<TimedKey> readNextKey();
    // The usage error found; empty while there is none.
    const std::string& error() const { return error_; }

    // A key read so far makes the program quit, first in frame `quitFrame()`.
    bool quits() const { return quitFrame_ != 0; }
    int quitFrame() const { return quitFrame_; }
    const std::string& sourceName() const { return sourceName_; }

private:
    struct Line {
        std::string_view first;  // "start" or the frame number
        std::string_view key;
    };
    struct Entry {
        bool isStart;
        TimedKey timed;  // frame 0 for the start key
    };
    // Nothing at the end, and on an error, which fail() keeps.
    std::optional<Line> readLine();
    std::optional<Entry> readEntry();
    std::nullopt_t fail(std::string message);
    std::string where() const;
    // The next byte of the script, EOF at its end and on a failed read.
    // Each source has its own, so that a program that reads only text
    // carries no file reading.
    static int nextByteOfFile(KeyScriptReader& reader);
    static int nextByteOfText(KeyScriptReader& reader);

    int (*nextByte_)(KeyScriptReader&);
    std::FILE* file_ = nullptr;
    std::string_view source_;
    std::size_t sourceAt_ = 0;
    std::string sourceName_;
    char text_[MAX_LINE_BYTES + 1];
    long long lineNumber_ = 0;
    long long startLine_ = 0;
    long long lastFrameLine_ = 0;
    int lastFrame_ = 0;
    int quitFrame_ = 0;
    KeyboardHold hold_;                // whether the keys read so far leave the program held
    std::optional<TimedKey> pending_;  // a frame key read while looking for the start key
    bool ended_ = false;
    std::string error_;
};

// An opened key script: a file, or standard input for "-"; or the key
// script of a flight's link (KeyScriptLink), given instead of the file's
// name or held in the file, read from memory.
class KeyScriptFile {
public:
    explicit KeyScriptFile(const std::string& path);
    // An open file, named `name` in messages; closed at the end when owned.
    KeyScriptFile(std::FILE* file, std::string name, bool owned);
    ~KeyScriptFile();
    KeyScriptFile(const KeyScriptFile&) = delete;
    KeyScriptFile& operator=(const KeyScriptFile&) = delete;

    KeyScriptReader& reader() { return reader_; }
    // True for a plain file, which can be read through once more.
    bool canRewind() const { return canRewind_; }
    // Back to the start, with a fresh reader.
    void rewind();

    // What a read through the whole script found.
    struct Summary {
        bool quits = false;
        int quitFrame = 0;  // the first frame that takes a quit key, if any
    };
    // Reads a plain file through once, so that a bad line is said before
    // the flight begins, and goes back to its start. Nothing for standard
    // input or a pipe, which are read only as the flight goes.
    std::optional<Summary> checkThrough();

private:
    void readLink(std::string_view link);

    std::FILE* file_;  // none for a link's script
    bool ownsFile_;
    bool canRewind_;
    std::string name_;
    std::string linkedScript_;
    KeyScriptReader reader_;
};

// What reading a whole script found: its start key and its flight keys in
// order. For tests and small scripts given as text.
struct KeyScript {
    BiosKeyCode startKey{};
    std::vector<TimedKey> keys;
    bool quits = false;
};
KeyScript parseKeyScript(std::string_view text, const std::string& sourceName);

}  // namespace orvanth
