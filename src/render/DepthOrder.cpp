/*
 * Selects the wireframe segments that can be drawn and puts them in painting order. buildDrawList
 * must run first: it stores depths by segment number, for listed segments only. sortFarToNear
 * reads them through the list, so its swaps move segment numbers and leave the depths in place.
 */
#include "render/DepthOrder.h"

#include <utility>

namespace orvanth {

void buildDrawList(const WireModel& model, const ProjectedPoints& projected, DrawList& drawList,
                   std::int16_t segmentDepth[TABLE_CAPACITY]) {
    drawList.count = 0;
    for (int i = 0; i < model.segmentCount; ++i) {
        const int a = model.startPoint[i];
        const int b = model.endPoint[i];
        if (projected.screenX[a] != NOT_VISIBLE && projected.screenX[b] != NOT_VISIBLE) {
            drawList.segments[drawList.count] = static_cast<std::int16_t>(i);
            ++drawList.count;
            // Added in 32 bits because two 16-bit depths can overflow; -5 and -2 give -7, stored
            // as -3.
            const std::int32_t sum =
                static_cast<std::int32_t>(projected.rotatedZ[a]) + projected.rotatedZ[b];
            segmentDepth[i] = static_cast<std::int16_t>(sum / 2);
        }
    }
}

void sortFarToNear(DrawList& drawList, const std::int16_t segmentDepth[TABLE_CAPACITY]) {
    std::int16_t* list = drawList.segments;
    const int last = drawList.count - 1;
    if (drawList.count < 2) {
        return;
    }
    auto depth = [&](int position) { return segmentDepth[list[position]]; };
    // With two entries last / 2 is 0, so the gap is raised to 1 or they would never be compared.
    int gap = last / 2 > 0 ? last / 2 : 1;
    while (gap > 0) {
        for (int i = 0; i <= last - gap; ++i) {
            if (depth(i + gap) < depth(i)) {
                std::swap(list[i], list[i + gap]);
                // Carry the smaller entry back down its chain of this gap.
                int k = i;
                for (int j = i - gap; j >= 0 && depth(j) > depth(k); j -= gap) {
                    std::swap(list[k], list[j]);
                    k = j;
                }
            }
        }
        gap /= 2;
    }
}

}  // namespace orvanth
