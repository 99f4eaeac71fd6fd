#pragma once

#include <cstdint>
#include <optional>

#include "geometry/WireModel.h"
#include "render/EraseList.h"
#include "render/FrameProducts.h"
#include "render/LineDrawer.h"
#include "render/ShadeTables.h"

namespace orvanth {

// Colour 0, black: drawing a line in it erases it.
constexpr std::uint8_t ERASE_COLOUR = 0;

// Replaces last frame's picture with this frame's on the one visible screen,
// once the caller has waited for retrace: the lines of the erase list are
// drawn again in black, last first, and the list emptied; then each segment
// of the draw list, farthest first, is drawn from its second end to its first
// in its depth-cued colour and recorded for the next frame. A segment at or
// beyond the far limit is neither drawn nor recorded. The draw list holds
// only segments with both ends projected.
template <class PixelSink>
void presentFrame(PixelSink&& sink, const WireModel& model, const FrameProducts& frame,
                  const ShadeTables& shades, std::int16_t cameraZ, std::int16_t craftZ,
                  EraseList& eraseList) {
    for (int e = eraseList.count - 1; e >= 0; --e) {
        const DrawnLine& line = eraseList.lines[e];
        drawLine(sink, line.x1, line.y1, line.x2, line.y2, ERASE_COLOUR);
    }
    eraseList.count = 0;

    const ProjectedPoints& projected = frame.projected;
    for (int n = 0; n < frame.drawList.count; ++n) {
        const int segment = frame.drawList.segments[n];
        const std::optional<std::uint8_t> colour =
            segmentColour(shades, frame.segmentDepth[segment], frame.depthRange, cameraZ, craftZ);
        if (!colour) {
            continue;
        }
        const int a = model.startPoint[segment];
        const int b = model.endPoint[segment];
        const DrawnLine drawn{projected.screenX[b], projected.screenY[b], projected.screenX[a],
                              projected.screenY[a]};
        drawLine(sink, drawn.x1, drawn.y1, drawn.x2, drawn.y2, *colour);
        eraseList.lines[eraseList.count] = drawn;
        ++eraseList.count;
    }
}

}  // namespace orvanth
