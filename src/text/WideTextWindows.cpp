/*
 * Converts by calling the system twice, first without a buffer to learn the length and then to
 * fill a string of that length.
 */
#include <windows.h>

#include "text/WideText.h"

namespace orvanth {

std::wstring wideOf(const std::string& text) {
    // With the size given, no terminator is counted and a NUL inside the text is kept. An empty
    // text gives length 0 and so an empty string.
    const auto size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string utf8Of(const std::wstring& wide) {
    const auto size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace orvanth
