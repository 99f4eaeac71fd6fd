#include "hosts/window/WindowLayout.h"

#include <algorithm>

namespace orvanth {

PixelSize WindowLayout::initialWindowSize(PixelSize usableDesktop) {
    const int roomWidth = usableDesktop.width * COMFORTABLE_PERCENT / 100;
    const int roomHeight = usableDesktop.height * COMFORTABLE_PERCENT / 100;
    const int multiple = std::max(1, std::min(roomWidth / UNIT.width, roomHeight / UNIT.height));
    return {UNIT.width * multiple, UNIT.height * multiple};
}

PixelRect WindowLayout::letterbox(PixelSize output) {
    if (output.width <= 0 || output.height <= 0) {
        return {};
    }
    const int width = std::min(output.width, output.height * ASPECT_WIDTH / ASPECT_HEIGHT);
    const int height = std::min(output.height, output.width * ASPECT_HEIGHT / ASPECT_WIDTH);
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

}  // namespace orvanth
