#pragma once

namespace orvanth {

// Opens /dev/null on each of standard input, output and error that the
// program was started without (`prog >&-`). Called first thing in main,
// before anything else opens a file or a connection: otherwise the first
// file opened takes descriptor 0, 1 or 2, and what is meant for the terminal
// (a message, a farewell) is written into it. False when /dev/null cannot be
// opened.
bool openMissingStandardStreams();

}  // namespace orvanth
