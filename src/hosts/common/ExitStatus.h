#pragma once

namespace orvanth {

// The exit status for a command line that is not understood, or that asks
// for what cannot be done (a key script to play that cannot be read).
inline constexpr int EXIT_BAD_COMMAND_LINE = 2;

}  // namespace orvanth
