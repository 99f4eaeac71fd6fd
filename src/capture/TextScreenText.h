#pragma once

#include <string>
#include <string_view>

namespace orvanth::capture {

// Appends a row of text-screen characters (PC character set bytes) as UTF-8,
// each code as the symbol the PC shows for it, so that the row reads in any
// terminal or editor as it looked on the screen.
void appendAsUtf8(std::string_view screenBytes, std::string& out);

}  // namespace orvanth::capture
