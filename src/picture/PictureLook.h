#pragma once

#include <optional>
#include <string_view>

namespace orvanth {

// How the scaled picture looks in a window or on the page. Screenshots,
// recordings and videos never carry a look: they are the PC's pixels.
enum class PictureLook {
    // The PC's pixels as the scaling makes them.
    Sharp,
    // As a VGA monitor showed them: 400 scanlines with dark gaps between
    // them, each lit pixel spread a little along its scanline, a faint glow
    // around bright lines (CrtScaler). Sharp where the picture is too low for
    // scanlines to be seen.
    Crt,
};

// The look a user names: "sharp" or "crt".
std::optional<PictureLook> pictureLookNamed(std::string_view name);

// The name a user gives the look, as pictureLookNamed reads it.
std::string_view pictureLookName(PictureLook look);

}  // namespace orvanth
