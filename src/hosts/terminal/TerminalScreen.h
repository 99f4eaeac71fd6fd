#pragma once

#include <memory>
#include <string>

#include "hosts/terminal/PictureLayout.h"
#include "hosts/terminal/PicturePainter.h"
#include "hosts/terminal/TextScreenPainter.h"
#include "pc/ChangedRegions.h"
#include "pc/ScreenChanges.h"
#include "pc/ScreenView.h"

namespace orvanth {

// What the terminal shows of the PC's screen, and the bytes that bring it up
// to date: the text screen as characters, the graphics screen through a
// picture painter at its place in the terminal, or, in a terminal too small
// for the text screen, one line asking for a larger one.
class TerminalScreen {
public:
    TerminalScreen(std::unique_ptr<PicturePainter> painter, bool trueColour);

    // The terminal's size in cells and the pixels of one cell (0 when not
    // known). Everything is drawn again at the next update.
    void resize(int columns, int rows, int cellWidth, int cellHeight);
    // The terminal was cleared behind our back: draw everything again.
    void redrawAll() { shown_ = Shown::Nothing; }

    // Appends what brings the terminal from what it shows to `screen`.
    void update(const ScreenView& screen, std::string& out);

    // Smaller than the text screen: the terminal shows only the request for
    // a larger one, and the run waits (Q quits).
    bool tooSmall() const;
    const PictureLayout& layout() const { return layout_; }
    const PicturePainter& painter() const { return *painter_; }

    // The request a terminal too small shows, in one line where the width
    // allows, else wrapped at its spaces, so that all of it can be read.
    static std::string tooSmallRequest();

private:
    enum class Shown { Nothing, TooSmall, Text, Graphics };

    void appendRequest(std::string& out) const;

    std::unique_ptr<PicturePainter> painter_;
    TextScreenPainter text_;
    ScreenChanges changes_;
    ChangedRegions regions_;
    PictureLayout layout_;
    std::string request_ = tooSmallRequest();
    int columns_ = TextScreenPainter::COLUMNS;
    int rows_ = TextScreenPainter::ROWS;
    Shown shown_ = Shown::Nothing;
};

}  // namespace orvanth
