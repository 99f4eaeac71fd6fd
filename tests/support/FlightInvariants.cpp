/*
 * Checks a flight of the emulated program frame by frame and stops at the first broken rule,
 * leaving a message built by fail. checkFrame notes the frame number, checks the video mode, then
 * runs the motion, table, palette and screen checks in that order, so the erase list's count is
 * bounded before the screen check walks the list. The screen check redraws the frame's lines into
 * a separate grid and compares that with the framebuffer. From frame to frame it carries over the
 * widest status text painted so far.
 */
#include "support/FlightInvariants.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "motion/PositionLimit.h"
#include "pc/DefaultPalette.h"
#include "render/LineDrawer.h"
#include "support/StatusCells.h"

namespace orvanth {

namespace {

// Every segment end has its entry in the point table: 2 x 45.
constexpr int POINT_COUNT = 2 * SEGMENT_COUNT;
constexpr int FULL_TURN = 360;
constexpr int CELL_SIZE = 8;
constexpr int FOLLOW_DISTANCE = 200;
constexpr std::uint8_t DARKEST_SHADE = 1;
constexpr std::uint8_t BRIGHTEST_SHADE = 63;
// Just the top bit of a byte, so that wrongColours can compare eight grid bytes directly with its
// mask of non-black pixels. Another value would break that comparison.
constexpr std::uint8_t ON_A_LINE = 0x80;

// Marks where this frame's lines lie, and counts any pixel written outside the
// screen, which the framebuffer would not survive.
struct LineGridSink {
    std::uint8_t* grid;
    long offScreen = 0;

    // The shade is ignored, since the grid records where a line lies and not how bright it is.
    void setPixel(std::int32_t x, std::int32_t y, std::uint8_t) {
        // Each axis is tested by itself: an x equal to WIDTH would otherwise land on the first
        // pixel of the next row and go uncounted.
        if (x < 0 || x >= Framebuffer::WIDTH || y < 0 || y >= Framebuffer::HEIGHT) {
            ++offScreen;
            return;
        }
        grid[y * Framebuffer::WIDTH + x] = ON_A_LINE;
    }
};

// A pixel of a line must hold a shade 1..63, any other pixel black.
bool wrongColour(std::uint8_t colour, std::uint8_t onLine) {
    const bool shade = colour >= DARKEST_SHADE && colour <= BRIGHTEST_SHADE;
    return onLine != 0 ? !shade : colour != 0;
}

// The same for eight pixels in one go: each byte of the line grid is 0x80 on a
// line and 0 off it, which must be exactly where a pixel is not black, and no
// pixel may be brighter than 63.
bool wrongColours(const std::uint8_t* colours, const std::uint8_t* onLine) {
    constexpr std::uint64_t LOW_SEVEN = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t TOP_BIT = 0x8080808080808080ull;
    // Either of the top two bits set means a value of 64 or more.
    constexpr std::uint64_t ABOVE_63 = 0xC0C0C0C0C0C0C0C0ull;
    std::uint64_t pixels = 0;
    std::uint64_t lines = 0;
    // Copied with memcpy because the pointers need not be aligned for a 64-bit read. Byte order
    // does not matter: both words load the same way and the masks repeat in every byte.
    std::memcpy(&pixels, colours, sizeof pixels);
    std::memcpy(&lines, onLine, sizeof lines);
    // Sets the top bit of each byte that is not 0. Adding 0x7F to the low seven bits reaches 0x80
    // from 1 upwards: 0x00 gives 0x7F, 0x01 gives 0x80. The OR catches 0x80 itself, whose low bits
    // are 0. The largest sum is 0xFE, so nothing carries into the next byte.
    const std::uint64_t notBlack = (((pixels & LOW_SEVEN) + LOW_SEVEN) | pixels) & TOP_BIT;
    return notBlack != lines || (pixels & ABOVE_63) != 0;
}

// Both ends are allowed values.
bool withinLimit(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

}  // namespace

// Returns false in every case, so a check can report and leave with one return statement. The
// frame prefix takes at most 19 characters of the buffer, and vsnprintf cuts the rest of the text
// to the space that remains.
bool FlightInvariants::fail(const char* format, ...) {
    const int used = std::snprintf(message_, sizeof message_, "frame %d: ", frame_);
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(message_ + used, sizeof message_ - static_cast<std::size_t>(used), format, args);
    va_end(args);
    return false;
}

bool FlightInvariants::checkFrame(const HeadlessHost& host) {
    frame_ = host.frameNumber();
    const ProgramState& state = host.program().state();
    const EmulatedPc& pc = host.pc();
    if (pc.mode() != VideoMode::Graphics320x200) {
        return fail("a frame was drawn outside the graphics mode");
    }
    // The && chain stops at the first failure, so the message describes that one and later checks
    // do not overwrite it.
    return checkMotion(state) && checkTables(state) && checkPalette(pc) && checkScreen(state, pc);
}

// Leaves frame_ alone, so a message from here carries the number of the last frame given to
// checkFrame, or 0 if there was none.
bool FlightInvariants::checkEnded(const HeadlessHost& host) {
    const EmulatedPc& pc = host.pc();
    if (!pc.programEnded() || pc.exitCode() != 0) {
        return fail("the program did not end with exit code 0 (ended %d, code %d)",
                    pc.programEnded() ? 1 : 0, pc.exitCode());
    }
    if (pc.mode() != VideoMode::Text80x25) {
        return fail("the program ended outside the text mode");
    }
    return true;
}

bool FlightInvariants::checkMotion(const ProgramState& state) {
    const CraftState& craft = state.craft;
    if (!withinLimit(craft.pitch, 0, FULL_TURN - 1) || !withinLimit(craft.yaw, 0, FULL_TURN - 1)) {
        return fail("angles out of 0..359: pitch %d, yaw %d", craft.pitch, craft.yaw);
    }
    const Position& c = craft.position;
    if (!withinLimit(c.x, -POSITION_LIMIT, POSITION_LIMIT) ||
        !withinLimit(c.y, -POSITION_LIMIT, POSITION_LIMIT) ||
        !withinLimit(c.z, -POSITION_LIMIT, POSITION_LIMIT)) {
        return fail("craft beyond the position limit: (%d, %d, %d)", c.x, c.y, c.z);
    }
    // A followed camera closes in on a point 200 behind the craft without a
    // clamp, so in z it may end up to 200 past the limit.
    const Position& k = state.camera.position;
    // Just the upper z bound gets the extra 200; the lower one is the same as for the craft.
    if (!withinLimit(k.x, -POSITION_LIMIT, POSITION_LIMIT) ||
        !withinLimit(k.y, -POSITION_LIMIT, POSITION_LIMIT) ||
        !withinLimit(k.z, -POSITION_LIMIT, POSITION_LIMIT + FOLLOW_DISTANCE)) {
        return fail("camera beyond the position limit: (%d, %d, %d)", k.x, k.y, k.z);
    }
    return true;
}

bool FlightInvariants::checkTables(const ProgramState& state) {
    const WireModel& model = state.model;
    // Comes first because this count bounds the loop over the start and end points below.
    if (model.segmentCount != SEGMENT_COUNT) {
        return fail("the model has %d segments", model.segmentCount);
    }
    for (int i = 0; i < model.segmentCount; ++i) {
        if (!withinLimit(model.startPoint[i], 0, POINT_COUNT - 1) ||
            !withinLimit(model.endPoint[i], 0, POINT_COUNT - 1)) {
            return fail("segment %d links points %d and %d", i, model.startPoint[i],
                        model.endPoint[i]);
        }
    }
    if (!withinLimit(model.usedPointCount, 0, POINT_COUNT)) {
        return fail("%d used points", model.usedPointCount);
    }
    for (int k = 0; k < model.usedPointCount; ++k) {
        if (!withinLimit(model.usedPoints[k], 0, POINT_COUNT - 1)) {
            return fail("used point %d is index %d", k, model.usedPoints[k]);
        }
    }
    const DrawList& drawList = state.frame.drawList;
    if (!withinLimit(drawList.count, 0, SEGMENT_COUNT)) {
        return fail("%d segments in the draw list", drawList.count);
    }
    for (int n = 0; n < drawList.count; ++n) {
        if (!withinLimit(drawList.segments[n], 0, SEGMENT_COUNT - 1)) {
            return fail("draw list entry %d is segment %d", n, drawList.segments[n]);
        }
    }
    // Fewer lines than listed segments is allowed, more is not. With the draw list's own check
    // this also keeps the count within SEGMENT_COUNT.
    if (!withinLimit(state.eraseList.count, 0, drawList.count)) {
        return fail("%d lines recorded for erasing from %d listed", state.eraseList.count,
                    drawList.count);
    }
    return true;
}

bool FlightInvariants::checkPalette(const EmulatedPc& pc) {
    const auto& palette = pc.palette();
    const auto& defaults = defaultVgaPalette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteEntry red{static_cast<std::uint8_t>(i), 0, 0};
        // Entry i of the ramp is (i, 0, 0): entry 63 must be (63, 0, 0), while entry 64 must
        // already be the default colour.
        const PaletteEntry& expected = i <= BRIGHTEST_SHADE ? red : defaults[i];
        if (!(palette[i] == expected)) {
            return fail("palette entry %zu is (%d, %d, %d), not (%d, %d, %d)", i, palette[i].red,
                        palette[i].green, palette[i].blue, expected.red, expected.green,
                        expected.blue);
        }
    }
    return true;
}

bool FlightInvariants::checkScreen(const ProgramState& state, const EmulatedPc& pc) {
    const int painted = statusCellsPainted(state.meter.statusText());
    // The width never shrinks: after a text of 12 cells, one of 9 still leaves 12 cells, or 96
    // columns, out of the comparison.
    if (painted > statusCells_) {
        statusCells_ = painted;
    }

    // Without this, lines of earlier frames would still be marked and their erased pixels reported
    // as wrong.
    lineGrid_.fill(0);
    LineGridSink sink{lineGrid_.data()};
    const EraseList& lines = state.eraseList;
    for (int e = 0; e < lines.count; ++e) {
        const DrawnLine& line = lines.lines[e];
        drawLine(sink, line.x1, line.y1, line.x2, line.y2, ON_A_LINE);
    }
    if (sink.offScreen != 0) {
        return fail("%ld pixels of this frame's lines fall off the screen", sink.offScreen);
    }

    const std::uint8_t* pixels = pc.framebuffer();
    const int statusRight = statusCells_ * CELL_SIZE;
    for (int y = 0; y < Framebuffer::HEIGHT; ++y) {
        // The top eight rows are compared from the right edge of the status cells on. That edge is
        // a multiple of 8, so the steps of eight below end exactly at the row's end when the width
        // is a multiple of 8 too.
        const int firstX = y < CELL_SIZE ? statusRight : 0;
        const std::uint8_t* row = pixels + y * Framebuffer::WIDTH;
        const std::uint8_t* onLine = lineGrid_.data() + y * Framebuffer::WIDTH;
        // Eight pixels at a time; the place is looked for only once the row
        // is known to be wrong.
        bool rowWrong = false;
        for (int x = firstX; x < Framebuffer::WIDTH; x += 8) {
            rowWrong |= wrongColours(row + x, onLine + x);
        }
        if (!rowWrong) {
            continue;
        }
        // wrongColour must reject exactly what wrongColours rejects. If the two ever differed,
        // this scan could find nothing and the wrong row would pass without a message.
        for (int x = firstX; x < Framebuffer::WIDTH; ++x) {
            if (wrongColour(row[x], onLine[x])) {
                return fail("pixel (%d, %d) %s has colour %d", x, y,
                            onLine[x] != 0 ? "of a line" : "off every line", row[x]);
            }
        }
    }
    return true;
}

}  // namespace orvanth
