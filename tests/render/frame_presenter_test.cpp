#include <gtest/gtest.h>

#include <cstdint>

#include "FramePipeline.h"
#include "PixelGrid.h"
#include "render/EraseList.h"
#include "render/FramePresenter.h"
#include "render/LineDrawer.h"

namespace orvanth {
namespace {

class FramePresenterTest : public ::testing::Test {
protected:
    void present() {
        presentFrame(grid, frame.model, frame, frame.shades, frame.camera.position.z,
                     frame.craft.position.z, eraseList);
    }
    // The picture this frame's lines alone make on a black screen, drawn in
    // the same order and colours as they were recorded.
    PixelGrid onlyThisFramesLines() const {
        PixelGrid fresh;
        for (int n = 0; n < eraseList.count; ++n) {
            const DrawnLine& l = eraseList.lines[n];
            const int segment = drawnSegment(n);
            const std::uint8_t colour =
                *segmentColour(frame.shades, frame.segmentDepth[segment], frame.depthRange,
                               frame.camera.position.z, frame.craft.position.z);
            drawLine(fresh, l.x1, l.y1, l.x2, l.y2, colour);
        }
        return fresh;
    }
    // The segment behind the n-th recorded line: the n-th drawn one.
    int drawnSegment(int n) const {
        int drawn = 0;
        for (int k = 0; k < frame.drawList.count; ++k) {
            const int s = frame.drawList.segments[k];
            if (segmentColour(frame.shades, frame.segmentDepth[s], frame.depthRange,
                              frame.camera.position.z, frame.craft.position.z)) {
                if (drawn == n) {
                    return s;
                }
                ++drawn;
            }
        }
        return -1;
    }

    FramePipeline frame;
    PixelGrid grid;
    EraseList eraseList;
};

// The first frame erases nothing and records every segment from its second
// end to its first, in drawing order.
TEST_F(FramePresenterTest, FirstFrameDrawsAndRecordsEverySegment) {
    frame.prepare();
    present();
    ASSERT_EQ(eraseList.count, 45);
    for (int n = 0; n < eraseList.count; ++n) {
        SCOPED_TRACE(n);
        const int s = frame.drawList.segments[n];
        const int a = frame.model.startPoint[s];
        const int b = frame.model.endPoint[s];
        const DrawnLine& l = eraseList.lines[n];
        EXPECT_EQ(l.x1, frame.projected.screenX[b]);
        EXPECT_EQ(l.y1, frame.projected.screenY[b]);
        EXPECT_EQ(l.x2, frame.projected.screenX[a]);
        EXPECT_EQ(l.y2, frame.projected.screenY[a]);
    }
    EXPECT_EQ(grid.pixels, onlyThisFramesLines().pixels);
}

// Over frames of a turning, flying craft, whose lines run off the screen, the
// screen always shows exactly the current frame's lines on black.
TEST_F(FramePresenterTest, EachFrameLeavesOnlyItsOwnLines) {
    frame.craft.pitchRate = 7;
    frame.craft.yawRate = 11;
    frame.craft.speed = -9;
    frame.camera.position = {40, -30, -90};
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        frame.advance();
        present();
        ASSERT_EQ(grid.pixels, onlyThisFramesLines().pixels);
    }
    EXPECT_EQ(grid.offScreenWrites, 0);

    // A frame with nothing to draw blackens the whole picture.
    frame.drawList.count = 0;
    present();
    EXPECT_EQ(eraseList.count, 0);
    EXPECT_TRUE(grid.allBlack());
}

// Segments at or beyond the far limit are neither drawn nor recorded, so the
// next frame has nothing of them to erase.
TEST_F(FramePresenterTest, SegmentsBeyondTheFarLimitAreSkipped) {
    // From 1200 behind the start, a segment is too far when its depth is -40
    // or less: w = depth - 260 - 1200.
    frame.camera.position = {0, 0, 1200};
    frame.prepare();
    present();
    int near = 0;
    for (int k = 0; k < frame.drawList.count; ++k) {
        near += frame.segmentDepth[frame.drawList.segments[k]] > -40 ? 1 : 0;
    }
    EXPECT_GT(near, 0);
    EXPECT_LT(near, 45);
    EXPECT_EQ(eraseList.count, near);
    EXPECT_EQ(grid.pixels, onlyThisFramesLines().pixels);

    frame.camera.position = {0, 0, 2000};  // now all of the craft is too far
    frame.prepare();
    present();
    EXPECT_EQ(eraseList.count, 0);
    EXPECT_TRUE(grid.allBlack());
}

}  // namespace
}  // namespace orvanth
