#include "capture/TextPictureNames.h"

#include <string_view>

#include "capture/CaptureError.h"
#include "text/ShownText.h"

namespace orvanth::capture {

namespace {

constexpr std::string_view PICTURE_EXTENSION = ".png";

// FILE's name (after its last slash) split at the name's last dot: the stem
// before it, the extension from it on.
struct SplitName {
    std::string_view folder;  // with its slash; empty for the current folder
    std::string_view name;
    std::string_view stem;
    std::string_view extension;
};

SplitName split(std::string_view file) {
    SplitName parts;
    const std::size_t slash = file.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    parts.folder = file.substr(0, nameStart);
    parts.name = file.substr(nameStart);
    const std::size_t dot = parts.name.rfind('.');
    parts.stem = parts.name.substr(0, dot);
    parts.extension = dot == std::string_view::npos ? std::string_view() : parts.name.substr(dot);
    return parts;
}

}  // namespace

std::string textPictureName(const std::string& file, TextScreen screen) {
    const SplitName parts = split(file);
    std::string name(parts.folder);
    name += parts.stem;
    name += screen == TextScreen::Start ? "-start" : "-end";
    // A name that ends in a bare dot has no extension either.
    name += parts.extension.size() > 1 ? parts.extension : PICTURE_EXTENSION;
    return name;
}

void checkTextPictureName(const std::string& file) {
    if (file == "-") {
        throw usageError(
            "--text-png cannot write to standard output: it writes two pictures, so give it a "
            "file name");
    }
    const SplitName parts = split(file);
    if (parts.name.empty() || parts.name == "." || parts.name == "..") {
        throw usageError("--text-png needs a file name, not the folder " + quotedText(file));
    }
    if (parts.stem.find_first_not_of('.') == std::string_view::npos) {
        throw usageError("--text-png needs a name before the extension, not " + quotedText(file));
    }
}

}  // namespace orvanth::capture
