// Windows: the words of the wide command line, split by the system's own
// rules (CommandLineToArgvW, as the C runtime splits argv) and converted
// to UTF-8 (windows.h declares CommandLineToArgvW, with shellapi.h).
#include <windows.h>

#include "hosts/common/ProgramArguments.h"

namespace orvanth {

namespace {

std::string utf8Of(const wchar_t* wide) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
    text.pop_back();  // the terminating zero
    return text;
}

}  // namespace

ProgramArguments::ProgramArguments(int argc, char** argv) {
    int wideCount = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    if (wide == nullptr) {
        words_.assign(argv, argv + argc);  // the narrow words, better than none
    } else {
        for (int i = 0; i < wideCount; ++i) {
            words_.push_back(utf8Of(wide[i]));
        }
        LocalFree(wide);
    }
    for (std::string& word : words_) {
        pointers_.push_back(word.data());
    }
    pointers_.push_back(nullptr);
}

}  // namespace orvanth
