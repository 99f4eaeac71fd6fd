#pragma once

#include <cstdint>

#include "pc/ChangedRegions.h"
#include "picture/PictureFit.h"

namespace orvanth {

// What the host asks of the page around the canvas. Implemented in the
// page's own JavaScript (JsPage); the host sees only these calls.
class PageBridge {
public:
    virtual ~PageBridge() = default;

    // Shows a picture on the canvas: width x height pixels, row by row, four
    // bytes each in the canvas's order (red, green, blue, alpha), of which
    // only those in `changed` differ from the picture shown last (all of
    // them for a new size). The canvas takes the picture's size; the page
    // scales it to 4:3.
    virtual void showPicture(const std::uint32_t* rgba, int width, int height,
                             const PictureRect& changed) = 0;
    // Shows the picture in the crt look on the view itself, at the view's
    // own pixels: size.width x size.height, as showPicture's, of which only
    // those in `changed` differ from the look shown last (all of them for a
    // new size). The view takes the look's size.
    virtual void showLook(const std::uint32_t* rgba, PixelSize size, const PixelRect& changed) = 0;
    // A one-line note for the page to show as text (the crt look's
    // fall-back).
    virtual void showNote(const char* utf8) = 0;
    // The characters of the text screen, as plain UTF-8 text (empty in the
    // graphics mode), for screen readers.
    virtual void showScreenText(const char* utf8) = 0;
    // Sounds one beep of the PC speaker (BeepTone).
    virtual void beep() = 0;
    // The program has ended: the page offers to start it again, or, with
    // false, takes the offer away.
    virtual void offerRestart(bool offered) = 0;
    // A shared flight has been played to its end: the keys are the user's.
    virtual void flightPlayed() = 0;
};

}  // namespace orvanth
