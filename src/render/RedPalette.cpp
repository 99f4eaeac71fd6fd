#include "render/RedPalette.h"

namespace orvanth {

void loadRedPalette(Platform& platform) { writeRedPalette(platform); }

}  // namespace orvanth
