// Windows: the words of the wide command line, split by the system's own
// rules (CommandLineToArgvW, as the C runtime splits argv) and converted
// to UTF-8.
#include <windows.h>

#include "hosts/common/ProgramArguments.h"
#include "text/WideText.h"

namespace orvanth {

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
