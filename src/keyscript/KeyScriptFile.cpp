/*
 * Opens a key script from a path, standard input, an open stream or a flight's link, and hands the
 * reader either the stream or text kept in memory. A path that is itself a link is decoded at
 * once; a plain file is first looked into, since it may hold a link instead of keys. After
 * construction, a null `file_` means that the script is in `linkedScript_`, and rewinding builds a
 * new reader over whichever of the two holds it.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptError.h"
#include "keyscript/KeyScriptLink.h"
#include "text/FileCalls.h"
#include "text/ShownText.h"

namespace orvanth {

namespace {

// What the script read from a flight's link is called in messages.
const std::string LINK_NAME = "the flight's link";

bool isPlainFile(std::FILE* file) {
    struct stat info {};
    return ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

std::FILE* openScript(const std::string& path) {
    if (path == "-") {
        return stdin;
    }
    std::FILE* file = openFile(path, "rb");
    if (file == nullptr) {
        throw KeyScriptError("cannot open key script " + shownPath(path) + ": " +
                             std::strerror(errno));
    }
    return file;
}

// A plain file that holds a flight's link rather than a key script: the
// link, read whole; nothing for a key script, the file back at its start.
std::optional<std::string> linkIn(std::FILE* file) {
    char start[16] = {};
    const std::size_t read = std::fread(start, 1, sizeof start, file);
    std::rewind(file);
    if (!KeyScriptLink::isLink(std::string_view(start, read))) {
        return std::nullopt;
    }
    std::string link;
    int c = 0;
    while ((c = std::getc(file)) != EOF) {
        link.push_back(static_cast<char>(c));
    }
    return link;
}

}  // namespace

KeyScriptFile::KeyScriptFile(const std::string& path)
    : file_(nullptr),
      ownsFile_(false),
      canRewind_(false),
      name_(path == "-" ? "standard input" : path),
      reader_(std::string_view(), name_) {
    if (KeyScriptLink::isLink(path)) {
        readLink(path);
        return;
    }
    file_ = openScript(path);
    // Standard input is borrowed, so the destructor must leave it open.
    ownsFile_ = file_ != stdin;
    canRewind_ = isPlainFile(file_);
    if (canRewind_) {
        if (const std::optional<std::string> link = linkIn(file_)) {
            // The link is in memory by now; clearing both members keeps the destructor from
            // closing the file a second time.
            std::fclose(file_);
            file_ = nullptr;
            ownsFile_ = false;
            readLink(*link);
            return;
        }
    }
    reader_ = KeyScriptReader(file_, name_);
}

KeyScriptFile::KeyScriptFile(std::FILE* file, std::string name, bool owned)
    : file_(file),
      ownsFile_(owned),
      canRewind_(isPlainFile(file_)),
      name_(std::move(name)),
      reader_(file_, name_) {}

KeyScriptFile::~KeyScriptFile() {
    if (ownsFile_) {
        std::fclose(file_);
    }
}

// The link's script is read from memory, and can be read through again.
void KeyScriptFile::readLink(std::string_view link) {
    // Stored before the reader is made, since the reader is given only a view of this string.
    linkedScript_ = KeyScriptLink::scriptOf(link);
    name_ = LINK_NAME;
    canRewind_ = true;
    reader_ = KeyScriptReader(std::string_view(linkedScript_), name_);
}

void KeyScriptFile::rewind() {
    if (file_ == nullptr) {
        reader_ = KeyScriptReader(std::string_view(linkedScript_), name_);
        return;
    }
    std::rewind(file_);
    reader_ = KeyScriptReader(file_, name_);
}

std::optional<KeyScriptFile::Summary> KeyScriptFile::checkThrough() {
    // What comes through a pipe cannot be read twice, so checking it would use up the keys.
    if (!canRewind_) {
        return std::nullopt;
    }
    reader_.startKey();
    while (reader_.nextKey()) {
    }
    // Taken before rewind(), which replaces the reader that holds these answers.
    const Summary summary{reader_.quits(), reader_.quitFrame()};
    rewind();
    return summary;
}

}  // namespace orvanth
