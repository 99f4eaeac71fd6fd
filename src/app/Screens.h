#pragma once

#include "platform/Platform.h"

namespace orvanth {

// The title and key list shown in the text mode before the tables are built,
// ending with "Wait a sec...".
void showStartupScreen(Platform& platform);
// The prompt printed once the tables are ready.
void showKeyPrompt(Platform& platform);
// The farewell shown after returning to the text mode.
void showFarewellScreen(Platform& platform);
// Shown in place of the flight when the display has no 320 x 200 x 256 mode.
void showNoGraphicsMessage(Platform& platform);

}  // namespace orvanth
