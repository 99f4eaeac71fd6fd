// The command line's words as the parsers get them: on Linux argv itself,
// every byte of every word, in argv's shape.
#include <gtest/gtest.h>

#include <string>

#include "hosts/common/ProgramArguments.h"

namespace orvanth {
namespace {

TEST(ProgramArguments, AreArgvsWordsEndedByANullPointer) {
    std::string words[] = {"orvanth", "--play", "Flug \xC3\xBC\x62\x65r den Wolken.keys", ""};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    ProgramArguments arguments(4, argv);
    ASSERT_EQ(arguments.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::string(arguments.words()[i]), words[i]);
    }
    EXPECT_EQ(arguments.words()[4], nullptr);
}

}  // namespace
}  // namespace orvanth
