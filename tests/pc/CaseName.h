#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace orvanth {

// A test name from the description (`what`) of a table case: every character
// that may not appear in a test name becomes "_".
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.what;
    for (char& ch : name) {
        if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
            ch = '_';
        }
    }
    return name;
}

}  // namespace orvanth
