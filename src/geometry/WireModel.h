#pragma once

#include <cstdint>

#include "geometry/LineSegment.h"
#include "geometry/ModelSegments.h"

namespace orvanth {

// Capacity of every point and segment table (indices 0..100).
constexpr int TABLE_CAPACITY = 101;

// Coordinates of points, one entry per segment end (2i and 2i + 1), shared
// end points included as duplicates.
struct PointTable {
    std::int16_t px[TABLE_CAPACITY];
    std::int16_t py[TABLE_CAPACITY];
    std::int16_t pz[TABLE_CAPACITY];
};

// The craft's wireframe with its point topology: each segment refers to the
// first point-table entry holding its end's coordinates, and usedPoints lists
// those shared entries once each, so a frame transforms every point once.
struct WireModel {
    int segmentCount;
    LineSegment segments[TABLE_CAPACITY];
    PointTable points;
    std::int16_t startPoint[TABLE_CAPACITY];
    std::int16_t endPoint[TABLE_CAPACITY];
    std::int16_t usedPoints[TABLE_CAPACITY];
    int usedPointCount;
};

// Loads the 45 segments, fills the point table, links the segments to their
// shared points and lists the used points in order of first reference.
void loadWireModel(WireModel& model);

}  // namespace orvanth
