#pragma once

#include <string>

namespace orvanth::capture {

// The two text screens that --text-png FILE writes as pictures.
enum class TextScreen { Start, End };

// The picture's file, named after FILE: "-start" or "-end" put before its
// extension, which is ".png" when FILE has none ("shots/screen.png" gives
// "shots/screen-start.png", "screens" gives "screens-start.png"). FILE is
// one that checkTextPictureName() accepts.
std::string textPictureName(const std::string& file, TextScreen screen);

// A usage error for a FILE that names no pair of pictures: "-" (two pictures
// cannot go to standard output), a folder ("shots/", ".", "..") or a name
// that is only an extension (".png"), which would give hidden files.
void checkTextPictureName(const std::string& file);

}  // namespace orvanth::capture
