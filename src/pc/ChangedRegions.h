#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvanth {

// A rectangle of a picture, in its pixels (or, for the text screen before it
// is drawn, in its cells). Empty when width or height is 0.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }    // exclusive
    int bottom() const { return y + height; }  // exclusive
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// What changed between two pictures: a few rectangles that together cover
// every changed pixel, or the whole picture. The capacity is fixed; when it
// is reached, a new rectangle is merged into the one it enlarges least, so
// the set may cover more than what changed, never less.
class ChangedRegions {
public:
    static constexpr int CAPACITY = 256;

    void clear();
    // The whole picture of this size changed.
    void setWhole(int width, int height);
    // Adds a changed rectangle. A rectangle that meets or touches one already
    // there, rows by rows, and wastes little in their joint bounding box is
    // merged into it, so that changed rows one below the other make one
    // rectangle, not many.
    void add(const PictureRect& rect);
    // Multiplies every rectangle by the size of one cell.
    void scale(int cellWidth, int cellHeight);

    bool empty() const { return count_ == 0; }
    bool whole() const { return whole_; }
    std::span<const PictureRect> rects() const {
        return {rects_.data(), static_cast<std::size_t>(count_)};
    }

private:
    // Makes the open list again: every rectangle that reaches down to `y`.
    void reopen(int y);

    std::array<PictureRect, CAPACITY> rects_{};
    // The rectangles that reach down to the last one added, by index in
    // order: the only ones a later rectangle may still meet while changes
    // come top to bottom.
    std::array<std::uint16_t, CAPACITY> open_{};
    int count_ = 0;
    int openCount_ = 0;
    int lastY_ = 0;  // the top of the last rectangle added
    bool whole_ = false;
};

}  // namespace orvanth
