#pragma once

#include <string>
#include <string_view>

namespace orvanth {

// How much of a piece of user input a message shows before it is cut: a
// word of a script or a command line, and a file or folder name.
inline constexpr std::size_t SHOWN_TEXT_LIMIT = 60;
inline constexpr std::size_t SHOWN_PATH_LIMIT = 1024;

// User input as a message may show it on a terminal: printable ASCII as it
// is (a backslash doubled), tab, line end and carriage return as \t, \n and
// \r, every other byte (control codes, NUL, bytes of UTF-8 or of anything
// else) as \xNN. After `limit` bytes of input the rest is cut and "..."
// follows, so that a megabyte line gives a short message.
std::string shownText(std::string_view text, std::size_t limit = SHOWN_TEXT_LIMIT);

// A file or folder name so shown.
inline std::string shownPath(std::string_view path) { return shownText(path, SHOWN_PATH_LIMIT); }

// The same between double quotes, a double quote in the text as \".
std::string quotedText(std::string_view text);

}  // namespace orvanth
