/*
 * Brings the terminal from what it last showed to the PC's current screen by appending bytes to
 * the caller's string. Each update picks the request for a larger terminal, text or graphics, and
 * clears the terminal only when that choice differs from shown_. Because resize and redrawAll set
 * shown_ to Nothing, which no update picks, the next update then starts from a clear.
 */
#include "hosts/terminal/TerminalScreen.h"

#include <algorithm>

#include "pc/Framebuffer.h"

namespace orvanth {

namespace {
constexpr std::string_view CLEAR = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
}  // namespace

TerminalScreen::TerminalScreen(std::unique_ptr<PicturePainter> painter, bool trueColour)
    : painter_(std::move(painter)), text_(trueColour) {
    // Gives layout_ a value before the first real resize; it asks painter_, which must therefore
    // not be null.
    resize(columns_, rows_, 0, 0);
}

void TerminalScreen::resize(int columns, int rows, int cellWidth, int cellHeight) {
    columns_ = columns;
    rows_ = rows;
    layout_ = PictureLayout::of(columns, rows, cellWidth, cellHeight, painter_->largestPicture());
    shown_ = Shown::Nothing;
}

std::string TerminalScreen::tooSmallRequest() {
    std::string request = "Please make the terminal at least ";
    appendNumber(request, TextScreenPainter::COLUMNS);
    request += " x ";
    appendNumber(request, TextScreenPainter::ROWS);
    request += " (Q quits).";
    return request;
}

void TerminalScreen::appendRequest(std::string& out) const {
    const std::string_view words = request_;
    const auto width = static_cast<std::size_t>(std::max(1, columns_));
    std::size_t at = 0;
    for (int row = 1; row <= rows_ && at < words.size(); ++row) {
        // As many whole words as fit; a word longer than a line is broken.
        std::size_t end = std::min(words.size(), at + width);
        if (end < words.size()) {
            // The search includes index end itself: at width 15 the space at index 15 lets "Please
            // make the" fill the line.
            const std::size_t space = words.rfind(' ', end);
            if (space != std::string_view::npos && space > at) {
                end = space;
            }
        }
        appendMoveTo(out, row, 1);
        out += words.substr(at, end - at);
        at = end;
        while (at < words.size() && words[at] == ' ') {
            ++at;
        }
    }
}

bool TerminalScreen::tooSmall() const {
    return columns_ < TextScreenPainter::COLUMNS || rows_ < TextScreenPainter::ROWS;
}

void TerminalScreen::update(const ScreenView& screen, std::string& out) {
    const Shown wanted = tooSmall()                            ? Shown::TooSmall
                         : screen.mode == VideoMode::Text80x25 ? Shown::Text
                                                               : Shown::Graphics;
    bool whole = false;
    if (wanted != shown_) {
        out += painter_->removal();
        out += CLEAR;
        // The text painter leaves the cursor visible, so it is hidden again here, and its record
        // of cells no longer matches a cleared terminal.
        out += HIDE_CURSOR;
        text_.reset();
        whole = true;
        if (wanted == Shown::TooSmall) {
            appendRequest(out);
        }
        shown_ = wanted;
    }
    if (wanted == Shown::Text) {
        text_.paint(screen.textCells, screen.cursorRow, screen.cursorColumn, out);
    } else if (wanted == Shown::Graphics) {
        changes_.take(screen, false, false, regions_);
        // After a clear even unchanged pixels are gone, so the whole picture is due.
        if (whole) {
            regions_.setWhole(Framebuffer::WIDTH, Framebuffer::HEIGHT);
        }
        painter_->paint(screen.framebuffer, *screen.palette, layout_, regions_, out);
    }
}

}  // namespace orvanth
