#include "picture/WindowLayout.h"

#include <algorithm>

namespace orvanth {

PixelSize WindowLayout::initialWindowSize(PixelSize usableDesktop) {
    const int roomWidth = usableDesktop.width * COMFORTABLE_PERCENT / 100;
    const int roomHeight = usableDesktop.height * COMFORTABLE_PERCENT / 100;
    const int multiple = std::max(1, std::min(roomWidth / UNIT.width, roomHeight / UNIT.height));
    return {UNIT.width * multiple, UNIT.height * multiple};
}

}  // namespace orvanth
