#include <gtest/gtest.h>

#include <string>

#include "capture/TextPictureNames.h"

namespace orvanth::capture {
namespace {

struct Names {
    const char* file;
    const char* start;
    const char* end;
};

class CaptureTextPictureNames : public ::testing::TestWithParam<Names> {};

TEST_P(CaptureTextPictureNames, PutTheScreenBeforeTheExtensionAndEndInOne) {
    checkTextPictureName(GetParam().file);
    EXPECT_EQ(textPictureName(GetParam().file, TextScreen::Start), GetParam().start);
    EXPECT_EQ(textPictureName(GetParam().file, TextScreen::End), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CaptureTextPictureNames,
    ::testing::Values(Names{"shots/screen.png", "shots/screen-start.png", "shots/screen-end.png"},
                      Names{"screen.PNG", "screen-start.PNG", "screen-end.PNG"},
                      // The last dot of the name starts the extension; a dot
                      // in a folder's name is no extension of the file.
                      Names{"flight.2.png", "flight.2-start.png", "flight.2-end.png"},
                      Names{"v1.2/screens", "v1.2/screens-start.png", "v1.2/screens-end.png"},
                      // No extension, or a bare dot: ".png" is added.
                      Names{"noext", "noext-start.png", "noext-end.png"},
                      Names{"screen.", "screen-start.png", "screen-end.png"},
                      // A hidden name when one is asked for.
                      Names{".screen.png", ".screen-start.png", ".screen-end.png"}));

}  // namespace
}  // namespace orvanth::capture
