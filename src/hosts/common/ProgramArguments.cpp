/*
 * Copies argv into owned strings, then points at them once the vector stops growing.
 */
#include "hosts/common/ProgramArguments.h"

namespace orvanth {

ProgramArguments::ProgramArguments(int argc, char** argv) : words_(argv, argv + argc) {
    for (std::string& word : words_) {
        pointers_.push_back(word.data());
    }
    pointers_.push_back(nullptr);
}

}  // namespace orvanth
