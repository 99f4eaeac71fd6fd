/*
 * Turns a stream of terminal output into state that can be queried: written cells, a sixel canvas
 * and a kitty picture. Bytes enter through feed(), which queues them and lets step() take one
 * character or escape sequence at a time off the front. Cursor moves and colour settings change
 * shared state that later characters pick up, and sixel images take their place from the same
 * cursor. Kitty commands may come in several chunks, so their keys and payload collect until the
 * last one arrives. The order of the bytes matters, but how they are divided among feed() calls
 * does not.
 */
#pragma once

// A small model of a graphics terminal for the tests: it follows the cursor
// and reads sixel images and kitty graphics commands out of the bytes a host
// writes, and keeps the pixels they paint; characters it keeps in their cells
// with the colours they were written in, 24-bit or of the 256-colour palette.
// Other sequences pass by.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanth::terminal_test {

class PictureDecoder {
public:
    // A sixel canvas of width x height pixels, cells of cellWidth x cellHeight.
    PictureDecoder(int width, int height, int cellWidth, int cellHeight)
        : width_(width),
          height_(height),
          cellWidth_(cellWidth),
          cellHeight_(cellHeight),
          canvas_(static_cast<std::size_t>(width * height), UNPAINTED) {}

    // The set top byte keeps this apart from 0x00RRGGBB colours, so an unpainted pixel can't be
    // taken for a black one.
    static constexpr std::uint32_t UNPAINTED = 0xFF000000;
    // The colour of a cell's character or background before any is set.
    static constexpr std::uint32_t DEFAULT_COLOUR = 0xFE000000;

    // A character cell as written, its colours as 0x00RRGGBB.
    struct Cell {
        char32_t character = U' ';
        std::uint32_t foreground = DEFAULT_COLOUR;
        std::uint32_t background = DEFAULT_COLOUR;
    };
    // The cells written so far by their row and column, 1-based as the
    // terminal counts them; those never written are blank.
    using CellPlace = std::pair<int, int>;
    // The map is ordered by row, then column, so iterating it reads the screen from top to bottom
    // and left to right.
    const std::map<CellPlace, Cell>& writtenCells() const { return cells_; }
    Cell cellAt(int row, int column) const {
        // Looked up with find() rather than operator[], so asking for an unwritten cell doesn't
        // add it to writtenCells().
        const auto found = cells_.find({row, column});
        return found != cells_.end() ? found->second : Cell{};
    }

    // The colours of the 256-colour palette as xterm shows them: 16 named
    // colours, a 6 x 6 x 6 cube, a ramp of 24 greys.
    static std::uint32_t paletteColour(int index) {
        static constexpr std::uint32_t NAMED[16] = {
            0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
            0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        if (index < 16) {
            return NAMED[index];
        }
        if (index >= 232) {
            // The ramp runs from 8 at index 232 to 238 at index 255, without pure black or white,
            // which the cube already has.
            const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
            return grey << 16 | grey << 8 | grey;
        }
        // The offset into the cube is read as three base-6 digits, red first. Index 196 gives 180,
        // digits 5, 0, 0, and so 0xFF0000.
        const int cube = index - 16;
        // The steps are uneven: 0, then 95, 135, 175, 215 and 255.
        auto level = [](int step) {
            return static_cast<std::uint32_t>(step == 0 ? 0 : 55 + 40 * step);
        };
        return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
    }

    // Takes the output in pieces of any size. If one call ends with ESC [ 3 and the next begins
    // with 1m, the first leaves three bytes pending and the second completes the sequence.
    void feed(std::string_view bytes) {
        pending_.append(bytes);
        std::size_t at = 0;
        while (at < pending_.size()) {
            const std::size_t used = step(std::string_view(pending_).substr(at));
            if (used == 0) {
                break;  // a sequence not complete yet
            }
            at += used;
        }
        // Erased only after the loop, since the views handed to step() point into this string.
        pending_.erase(0, at);
    }

    // Sixel pixels as their colours in percent, packed 0x00RRGGBB.
    std::uint32_t sixelAt(int x, int y) const {
        return canvas_[static_cast<std::size_t>(y * width_ + x)];
    }
    // The kitty picture's pixels, 0x00RRGGBB.
    std::uint32_t kittyAt(int x, int y) const {
        return kitty_[static_cast<std::size_t>(y * kittyWidth_ + x)];
    }
    int kittyWidth() const { return kittyWidth_; }
    int kittyHeight() const { return kittyHeight_; }
    // Pictures transmitted whole, and pixels painted, so far.
    int wholeTransmissions() const { return wholeTransmissions_; }
    long paintedPixels() const { return paintedPixels_; }

private:
    // Reads one thing at the front: 0 when it is not complete.
    std::size_t step(std::string_view s) {
        if (s[0] != '\x1b') {
            return character(s);
        }
        if (s.size() < 2) {
            return 0;
        }
        if (s[1] == '[') {
            std::size_t end = 2;
            // Parameters run up to the first byte in 0x40..0x7E, the final byte, which names the
            // command.
            while (end < s.size() && (s[end] < 0x40 || s[end] > 0x7E)) {
                ++end;
            }
            if (end >= s.size()) {
                return 0;
            }
            if (s[end] == 'H') {
                // Both default to 1 before parsing, because sscanf leaves a number it doesn't find
                // untouched: ESC [ H goes to 1;1 and ESC [ 5 H to row 5, column 1.
                cursorRow_ = 1;
                cursorColumn_ = 1;
                const std::string params(s.substr(2, end - 2));
                if (!params.empty() && params[0] != '?') {
                    std::sscanf(params.c_str(), "%d;%d", &cursorRow_, &cursorColumn_);
                }
            } else if (s[end] == 'C') {
                int count = 1;  // forward, by one when no number is given
                const std::string params(s.substr(2, end - 2));
                std::sscanf(params.c_str(), "%d", &count);
                // A count of 0 moves by one, the same as no count.
                cursorColumn_ += count > 0 ? count : 1;
            } else if (s[end] == 'm') {
                graphicRendition(s.substr(2, end - 2));
            } else if (s[end] == 'J' && s.substr(2, end - 2) == "2") {
                // Only the characters go. The cursor, the current colours and the pixels of both
                // kinds of picture stay as they are.
                cells_.clear();
            }
            return end + 1;
        }
        if (s[1] == 'P' || s[1] == '_') {
            // Device control strings (P) and application commands (_) end at ESC \. Nothing of an
            // image is painted until that terminator has arrived, so the body handed on is whole.
            const std::size_t end = s.find("\x1b\\", 2);
            if (end == std::string_view::npos) {
                return 0;
            }
            const std::string_view body = s.substr(2, end - 2);
            if (s[1] == 'P') {
                sixel(body);
            } else if (!body.empty() && body[0] == 'G') {
                kitty(body.substr(1));
            }
            return end + 2;
        }
        // Another escape counts as ESC and one byte; whatever follows is read afresh.
        return 2;
    }

    // One UTF-8 character, written at the cursor, which moves on; 0 when it
    // is not complete.
    std::size_t character(std::string_view s) {
        const auto lead = static_cast<unsigned char>(s[0]);
        // The lead byte alone tells the length: 0xE2 lies between 0xE0 and 0xF0, so three bytes.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (s.size() < length) {
            return 0;
        }
        if (lead < 0x20) {
            return 1;  // a control character: none is written in cells here
        }
        // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. E2 96 80 begins as 2, becomes 0x96, then 0x2580.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            code = code << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        cells_[{cursorRow_, cursorColumn_}] = Cell{code, foreground_, background_};
        ++cursorColumn_;
        return length;
    }

    // The colours of what is written next: 0 the defaults, 38 the
    // character's, 48 the background's, each 5;INDEX or 2;R;G;B.
    void graphicRendition(std::string_view params) {
        std::vector<int> numbers;
        std::size_t at = 0;
        // The bound includes the end, so empty parameters still yield one 0: ESC [ m resets the
        // colours just as ESC [ 0 m does.
        while (at <= params.size()) {
            numbers.push_back(number(params, at));
            if (at >= params.size() || params[at] != ';') {
                break;
            }
            ++at;
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int code = numbers[i];
            if (code == 0) {
                foreground_ = DEFAULT_COLOUR;
                background_ = DEFAULT_COLOUR;
            } else if ((code == 38 || code == 48) && i + 1 < numbers.size()) {
                std::uint32_t colour = DEFAULT_COLOUR;
                if (numbers[i + 1] == 5 && i + 2 < numbers.size()) {
                    colour = paletteColour(numbers[i + 2] & 255);
                    // Steps over the arguments, which would otherwise be read as codes: in 38;5;0
                    // the last 0 is black, not a reset.
                    i += 2;
                } else if (numbers[i + 1] == 2 && i + 4 < numbers.size()) {
                    colour = static_cast<std::uint32_t>(numbers[i + 2] << 16 | numbers[i + 3] << 8 |
                                                        numbers[i + 4]);
                    i += 4;
                }
                (code == 38 ? foreground_ : background_) = colour;
            }
        }
    }

    // Reads decimal digits and leaves at on the first byte that isn't one. Without digits it
    // returns 0 and at stays put, so callers step over separators themselves.
    static int number(std::string_view s, std::size_t& at) {
        int value = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            value = value * 10 + (s[at++] - '0');
        }
        return value;
    }

    // Paints one sixel image with its top left corner at the cursor's cell. Cursor at row 3,
    // column 5 with cells of 8 x 16 puts the origin at pixel 32, 32. The cursor itself doesn't
    // move.
    void sixel(std::string_view body) {
        std::size_t at = body.find('q');
        if (at == std::string_view::npos) {
            return;
        }
        ++at;
        const int originX = (cursorColumn_ - 1) * cellWidth_;
        const int originY = (cursorRow_ - 1) * cellHeight_;
        // Registers live for one image only and start black, so colours defined in an earlier
        // image don't carry over.
        std::array<std::uint32_t, 256> registers{};
        std::uint32_t colour = 0;
        int x = 0;
        int y = 0;
        while (at < body.size()) {
            const char c = body[at];
            if (c == '"') {
                ++at;
                // The raster attributes are read past and not used; the canvas keeps the size it
                // was built with.
                for (int i = 0; i < 4; ++i) {
                    number(body, at);
                    if (at < body.size() && body[at] == ';') {
                        ++at;
                    }
                }
            } else if (c == '#') {
                ++at;
                const int index = number(body, at) & 255;
                if (at < body.size() && body[at] == ';') {
                    ++at;
                    number(body, at);  // the colour space: 2, RGB in percent
                    int rgb[3] = {0, 0, 0};
                    for (int& component : rgb) {
                        // Steps over the semicolon before each component. #1;2;100;0;50 stores
                        // 0x640032 in register 1: percentages, not scaled to 255.
                        ++at;
                        component = number(body, at);
                    }
                    registers[static_cast<std::size_t>(index)] =
                        static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
                }
                // Reached with or without a definition, so defining a register also selects it.
                colour = registers[static_cast<std::size_t>(index)];
            } else if (c == '!') {
                ++at;
                const int count = number(body, at);
                const char code = body[at++];
                for (int i = 0; i < count; ++i) {
                    // A run such as !12~ paints twelve columns, x moving on by one for each.
                    paintSixel(originX + x++, originY + y, code, colour);
                }
            } else if (c == '$') {
                // Back to the left edge of the same band, so that another colour can be laid over
                // it.
                x = 0;
                ++at;
            } else if (c == '-') {
                x = 0;
                // A band is six pixels high, one for each bit of a sixel.
                y += 6;
                ++at;
            } else if (c >= '?' && c <= '~') {
                paintSixel(originX + x++, originY + y, c, colour);
                ++at;
            } else {
                ++at;
            }
        }
    }

    // Paints one column of six pixels, the lowest bit at the top: '@' is 1, the top pixel alone,
    // and '~' is 63, all six. Clear bits leave what is there, which lets several colours share a
    // band. Pixels off the canvas are neither stored nor counted.
    void paintSixel(int x, int top, char code, std::uint32_t colour) {
        const int bits = code - '?';
        for (int r = 0; r < 6; ++r) {
            if ((bits & (1 << r)) != 0 && x >= 0 && x < width_ && top + r >= 0 &&
                top + r < height_) {
                canvas_[static_cast<std::size_t>((top + r) * width_ + x)] = colour;
                ++paintedPixels_;
            }
        }
    }

    // Handles one chunk of a graphics command: key=value pairs, then a base64 payload after the
    // semicolon. While m=1 it only collects; the chunk without it runs the command with everything
    // gathered so far.
    void kitty(std::string_view body) {
        const std::size_t semicolon = body.find(';');
        const std::string_view control = body.substr(0, semicolon);
        const std::string_view payload =
            semicolon == std::string_view::npos ? std::string_view() : body.substr(semicolon + 1);
        bool more = false;
        std::size_t at = 0;
        while (at < control.size()) {
            const char key = control[at];
            at += 2;  // the key and '='
            std::size_t end = control.find(',', at);
            if (end == std::string_view::npos) {
                end = control.size();
            }
            const std::string value(control.substr(at, end - at));
            at = end + 1;
            if (key == 'm') {
                more = value == "1";
            } else {
                // Kept across chunks, because continuation chunks need not repeat the size and
                // action given in the first.
                command_[key] = value;
            }
        }
        payload_.append(payload);
        if (more) {
            return;
        }
        std::vector<std::uint8_t> data = base64(payload_);
        if (command_.count('o') != 0 && command_['o'] == "z") {
            // The unpacked size follows from the command: width s times height v times three bytes
            // of RGB, so 12 bytes for 2 x 2 pixels.
            std::vector<std::uint8_t> unpacked(static_cast<std::size_t>(
                (command_.count('s') != 0 ? std::stoi(command_['s']) : 0) *
                (command_.count('v') != 0 ? std::stoi(command_['v']) : 0) * 3));
            // Goes in as the room available and comes back as the number of bytes written.
            uLongf length = static_cast<uLongf>(unpacked.size());
            if (uncompress(unpacked.data(), &length, data.data(),
                           static_cast<uLong>(data.size())) != Z_OK) {
                unpacked.clear();
            }
            unpacked.resize(length);
            data = unpacked;
        }
        payload_.clear();
        const std::string action = command_.count('a') != 0 ? command_['a'] : "t";
        auto get = [&](char key) {
            return command_.count(key) != 0 ? std::stoi(command_[key]) : 0;
        };
        if (action == "T" || action == "t") {
            // The size must be set before blit(), which clips and indexes by it.
            kittyWidth_ = get('s');
            kittyHeight_ = get('v');
            kitty_.assign(static_cast<std::size_t>(kittyWidth_ * kittyHeight_), UNPAINTED);
            ++wholeTransmissions_;
            blit(data, 0, 0, kittyWidth_, kittyHeight_);
        } else if (action == "f") {
            // Changes a rectangle of the picture already held, with x and y as its top left
            // corner. The picture keeps its size, and this doesn't count as a whole transmission.
            blit(data, get('x'), get('y'), get('s'), get('v'));
        }
        // Keys left over would pass into the next command, for instance an old x or o=z.
        command_.clear();
    }

    // Copies packed RGB rows into the kitty picture and stops once fewer than three bytes are
    // left, so short data leaves the remaining pixels as they were.
    void blit(const std::vector<std::uint8_t>& rgb, int left, int top, int w, int h) {
        std::size_t at = 0;
        for (int y = top; y < top + h; ++y) {
            for (int x = left; x < left + w && at + 2 < rgb.size() + 0; ++x) {
                if (x < kittyWidth_ && y < kittyHeight_) {
                    kitty_[static_cast<std::size_t>(y * kittyWidth_ + x)] =
                        static_cast<std::uint32_t>(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
                    ++paintedPixels_;
                }
                // Advances for clipped pixels too; otherwise the rest of the row would shift.
                at += 3;
            }
        }
    }

    // Gathers six bits per character and emits a byte whenever eight are there. "TWFu" gives 19,
    // then 22: twelve bits, of which the upper eight are 77, 'M'. Leftover bits at the end are
    // dropped.
    static std::vector<std::uint8_t> base64(std::string_view text) {
        std::vector<std::uint8_t> out;
        unsigned buffer = 0;
        int bits = 0;
        for (const char c : text) {
            int value = -1;
            if (c >= 'A' && c <= 'Z')
                value = c - 'A';
            else if (c >= 'a' && c <= 'z')
                value = c - 'a' + 26;
            else if (c >= '0' && c <= '9')
                value = c - '0' + 52;
            else if (c == '+')
                value = 62;
            else if (c == '/')
                value = 63;
            // Padding and characters outside the alphabet are skipped without adding bits.
            if (value < 0) {
                continue;
            }
            buffer = (buffer << 6) | static_cast<unsigned>(value);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
            }
        }
        return out;
    }

    int width_;
    int height_;
    int cellWidth_;
    int cellHeight_;
    std::vector<std::uint32_t> canvas_;
    // Bytes of a character or sequence whose end hasn't come yet; empty between complete ones.
    std::string pending_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    std::map<char, std::string> command_;
    std::string payload_;
    std::vector<std::uint32_t> kitty_;
    int kittyWidth_ = 0;
    int kittyHeight_ = 0;
    int wholeTransmissions_ = 0;
    // Counts paint operations of both protocols, so a pixel painted twice counts twice.
    long paintedPixels_ = 0;
    std::map<CellPlace, Cell> cells_;
    // The colours in force, copied into each cell as it is written; changing them later leaves
    // earlier cells alone.
    std::uint32_t foreground_ = DEFAULT_COLOUR;
    std::uint32_t background_ = DEFAULT_COLOUR;
};

}  // namespace orvanth::terminal_test
