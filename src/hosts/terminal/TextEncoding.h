#pragma once

#include <string>

namespace orvanth {

// Appends one character as UTF-8, the terminals' encoding.
void appendUtf8(std::string& out, char32_t character);

}  // namespace orvanth
