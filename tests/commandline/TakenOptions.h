#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanth {

// What a program took from its command line or its settings, in order:
// "NAME=VALUE" or "NAME".
struct Taken {
    std::vector<std::string> options;
};

inline std::string takeAny(Taken& taken, std::string_view name, std::string_view value) {
    taken.options.push_back(std::string(name) + (value.empty() ? "" : "=" + std::string(value)));
    return {};
}

// A value the program turns down, as its own taker does.
inline std::string takeNumber(Taken& taken, std::string_view name, std::string_view value) {
    if (value != "1" && value != "2") {
        return std::string(name) + " needs 1 or 2";
    }
    return takeAny(taken, name, value);
}

}  // namespace orvanth
