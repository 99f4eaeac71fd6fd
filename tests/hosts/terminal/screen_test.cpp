// A terminal too small for the text screen: what it shows is the request for
// a larger one, whole, however narrow the terminal; and the PC's screen comes
// back once it is large enough.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/SixelPainter.h"
#include "hosts/terminal/TerminalScreen.h"
#include "pc/ScreenView.h"

namespace orvanth {
namespace {

// The characters a terminal of columns x rows shows after `bytes`, with
// line wrap off (as the terminal host sets it): cursor moves and clears are
// followed, other sequences pass by, and a character past the right margin
// is lost.
std::vector<std::string> shownLines(std::string_view bytes, int columns, int rows) {
    std::vector<std::string> lines(static_cast<std::size_t>(rows),
                                   std::string(static_cast<std::size_t>(columns), ' '));
    int row = 1;
    int column = 1;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
            std::size_t end = at + 2;
            while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) {
                ++end;
            }
            const std::string parameters(bytes.substr(at + 2, end - at - 2));
            if (end < bytes.size() && bytes[end] == 'H') {
                row = 1;
                column = 1;
                std::sscanf(parameters.c_str(), "%d;%d", &row, &column);
            } else if (end < bytes.size() && bytes[end] == 'J') {
                for (std::string& line : lines) {
                    line.assign(line.size(), ' ');
                }
            }
            at = end;
        } else if (bytes[at] == '\x1b') {
            ++at;  // a two-byte sequence
        } else {
            if (row >= 1 && row <= rows && column >= 1 && column <= columns) {
                lines[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
                    bytes[at];
            }
            ++column;
        }
    }
    for (std::string& line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += text.empty() ? "" : " ";
        text += line;
    }
    return text;
}

TEST(TerminalScreen, ATerminalTooSmallShowsTheWholeRequest) {
    const std::string request = TerminalScreen::tooSmallRequest();
    EXPECT_NE(request.find("80 x 25"), std::string::npos) << request;
    HeadlessHost host;
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    struct Size {
        int columns;
        int rows;
        int lines;  // the request takes
    };
    const int length = static_cast<int>(request.size());
    const Size sizes[] = {
        {79, 25, 1},          // a column short
        {80, 24, 1},          // a row short: the common default
        {length, 10, 1},      // just wide enough for one line
        {length - 1, 10, 2},  // one character short of it
        {20, 10, 3},          // narrow: wrapped at its spaces
    };
    for (const Size& size : sizes) {
        TerminalScreen screen(std::make_unique<SixelPainter>(), true);
        screen.resize(size.columns, size.rows, 10, 20);
        ASSERT_TRUE(screen.tooSmall());
        std::string out;
        screen.update(ScreenView::of(host.pc()), out);
        const std::vector<std::string> lines = shownLines(out, size.columns, size.rows);
        EXPECT_EQ(joined(lines), request) << size.columns << " x " << size.rows;
        EXPECT_EQ(static_cast<int>(lines.size()), size.lines) << size.columns << " x " << size.rows;
    }
}

TEST(TerminalScreen, TheTextScreenComesBackWhenTheTerminalGrows) {
    HeadlessHost host;
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    TerminalScreen screen(std::make_unique<SixelPainter>(), true);
    screen.resize(60, 20, 10, 20);
    std::string out;
    screen.update(ScreenView::of(host.pc()), out);
    screen.resize(80, 25, 10, 20);
    EXPECT_FALSE(screen.tooSmall());
    out.clear();
    screen.update(ScreenView::of(host.pc()), out);
    const std::string shown = joined(shownLines(out, 80, 25));
    EXPECT_EQ(shown.find("Please make"), std::string::npos) << "the request stays";
    EXPECT_NE(shown.find("Press any key to begin..."), std::string::npos) << shown;
}

}  // namespace
}  // namespace orvanth
