#pragma once

#include <cstdint>
#include <optional>

namespace orvanth {

class OnScreenLine;

// Cohen-Sutherland against x 0..319, y 0..199. The point that is moved onto an
// edge is always the first one of the pair as it stands (the pair is exchanged
// once the first lies inside), so the result depends on the order of the ends.
// Nothing when no part of the line is on the screen.
std::optional<OnScreenLine> clipLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                     std::int32_t y2);

// A line cut to the 320 x 200 screen: both ends lie on it, and so does every
// pixel between them. Only the clipper makes one, so the line drawer may set
// its pixels without checking each against the screen.
class OnScreenLine {
public:
    std::int32_t xa() const { return xa_; }
    std::int32_t ya() const { return ya_; }
    std::int32_t xb() const { return xb_; }
    std::int32_t yb() const { return yb_; }

private:
    OnScreenLine(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb)
        : xa_(xa), ya_(ya), xb_(xb), yb_(yb) {}
    friend std::optional<OnScreenLine> clipLine(std::int32_t, std::int32_t, std::int32_t,
                                                std::int32_t);

    std::int32_t xa_, ya_, xb_, yb_;
};

}  // namespace orvanth
