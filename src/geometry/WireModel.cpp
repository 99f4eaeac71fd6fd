/*
 * Builds the wire model from the constant edge list. The edges' end points are laid out in a
 * table, and each end is then given the index of the first entry with its coordinates, so edges
 * that meet share one point. Those indices are finally gathered without repeats.
 */
#include "geometry/WireModel.h"

namespace orvanth {

namespace {

// The first point-table entry among the first `pointCount` with these coordinates.
std::int16_t firstPointAt(const PointTable& points, int pointCount, std::int16_t x, std::int16_t y,
                          std::int16_t z) {
    // Searching from the front gives equal coordinates the same index, whichever edge asks.
    for (int j = 0; j < pointCount; ++j) {
        if (points.px[j] == x && points.py[j] == y && points.pz[j] == z) {
            return static_cast<std::int16_t>(j);
        }
    }
    return -1;  // unreachable: every end point is itself in the table
}

// Keeps the indices in the order of their first use.
void addIfUnused(WireModel& model, std::int16_t point) {
    for (int k = 0; k < model.usedPointCount; ++k) {
        if (model.usedPoints[k] == point) {
            return;
        }
    }
    model.usedPoints[model.usedPointCount] = point;
    ++model.usedPointCount;
}

}  // namespace

void loadWireModel(WireModel& model) {
    model = WireModel{};
    model.segmentCount = SEGMENT_COUNT;
    for (int i = 0; i < model.segmentCount; ++i) {
        model.segments[i] = MODEL_SEGMENTS[i];
    }

    const int pointCount = 2 * model.segmentCount;
    for (int i = 0; i < model.segmentCount; ++i) {
        const LineSegment& s = model.segments[i];
        // Edge i fills entries 2i and 2i + 1, so edge 3 has 6 and 7. Repeated points stay in the
        // table.
        model.points.px[2 * i] = s.x1;
        model.points.py[2 * i] = s.y1;
        model.points.pz[2 * i] = s.z1;
        model.points.px[2 * i + 1] = s.x2;
        model.points.py[2 * i + 1] = s.y2;
        model.points.pz[2 * i + 1] = s.z2;
    }

    for (int i = 0; i < model.segmentCount; ++i) {
        const LineSegment& s = model.segments[i];
        model.startPoint[i] = firstPointAt(model.points, pointCount, s.x1, s.y1, s.z1);
        model.endPoint[i] = firstPointAt(model.points, pointCount, s.x2, s.y2, s.z2);
    }

    model.usedPointCount = 0;
    for (int i = 0; i < model.segmentCount; ++i) {
        addIfUnused(model, model.startPoint[i]);
        addIfUnused(model, model.endPoint[i]);
    }
}

}  // namespace orvanth
