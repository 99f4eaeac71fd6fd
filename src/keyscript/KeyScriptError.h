#pragma once

#include <stdexcept>
#include <string>

namespace orvanth {

// A key script that cannot be opened, read or understood: the one line that
// says so, naming the source and the line. The programs that read scripts
// end with their exit status for bad usage (2).
class KeyScriptError : public std::runtime_error {
public:
    explicit KeyScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvanth
