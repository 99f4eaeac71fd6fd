#pragma once

#include <string>
#include <vector>

namespace orvanth {

// The command line's words in UTF-8, for the option parsers. On Linux that
// is argv as given. On Windows the words are read from the system's wide
// command line and converted, since the narrow argv holds them in the
// system's code page, with a '?' for every character it lacks: a file name
// in any language comes whole this way.
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(words_.size()); }
    // argv's shape: count() words, then a null pointer.
    char** words() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

}  // namespace orvanth
