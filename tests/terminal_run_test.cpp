// The real orvanth in a pseudo-terminal that answers as a kitty, a sixel or a
// plain terminal would: it picks the graphics the terminal says it has, draws
// the headless host's first frame, and on Q gives the terminal back and
// leaves the farewell as text.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/PictureLayout.h"
#include "hosts/terminal/SixelPainter.h"
#include "pc/ScreenRenderer.h"
#include "terminal_PictureDecoder.h"

namespace orvanth {
namespace {

using terminal_test::PictureDecoder;

constexpr int COLUMNS = 100;
constexpr int ROWS = 40;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;
// The frame-rate figure sits in the top band; below it the picture stands
// still until a key turns the craft.
constexpr int BELOW_FIGURE = 8;

// orvanth running in a pseudo-terminal of 100 x 40 cells of 8 x 16 pixels.
class RunningProgram {
public:
    explicit RunningProgram(const char* graphicsOption) {
        winsize size{};
        size.ws_col = COLUMNS;
        size.ws_row = ROWS;
        size.ws_xpixel = COLUMNS * CELL_WIDTH;
        size.ws_ypixel = ROWS * CELL_HEIGHT;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("TERM", "xterm-256color", 1);
            if (graphicsOption != nullptr) {
                ::execl(ORVANTH_PROGRAM, "orvanth", "--terminal", graphicsOption, nullptr);
            } else {
                ::execl(ORVANTH_PROGRAM, "orvanth", "--terminal", nullptr);
            }
            ::_exit(127);
        }
    }
    ~RunningProgram() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
    }

    // Reads until `text` has arrived (true) or `seconds` have passed.
    bool readUntil(std::string_view text, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (output_.find(text, searchedUpTo_) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until || !readSome(100)) {
                if (std::chrono::steady_clock::now() > until) {
                    return false;
                }
            }
        }
        searchedUpTo_ = output_.find(text, searchedUpTo_) + text.size();
        return true;
    }

    // Reads for a while, whatever comes.
    void readFor(int milliseconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
            readSome(20);
        }
    }

    void type(std::string_view bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The exit status, once it has ended within a few seconds; -1 otherwise.
    int exitStatus() {
        // A deadline, not a count of reads: a program still sending pictures
        // answers every read at once.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            if (!readSome(50)) {
                ::usleep(50'000);  // hung up already: the end of the output came
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                readFor(100);
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return -1;
    }

    const std::string& output() const { return output_; }

private:
    bool readSome(int milliseconds) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, milliseconds) <= 0) {
            return false;
        }
        char buffer[65536];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string output_;
    std::size_t searchedUpTo_ = 0;
};

// The headless host's first frame.
struct FirstFrame {
    HeadlessHost host;
    FirstFrame() {
        host.next();
        host.pushCharacter('\r');
        host.next();
    }
    std::uint32_t pixel(int x, int y) const {
        const EmulatedPc& pc = host.pc();
        return ScreenRenderer::toXrgb(pc.palette()[pc.framebuffer()[y * 320 + x]]);
    }
    PaletteEntry entry(int x, int y) const {
        const EmulatedPc& pc = host.pc();
        return pc.palette()[pc.framebuffer()[y * 320 + x]];
    }
};

struct AnswerCase {
    const char* name;
    const char* option;    // --terminal-graphics MODE, or none to ask
    const char* answers;   // what the terminal says to the questions
    const char* expected;  // kitty, sixel or symbols
};

const AnswerCase ANSWER_CASES[] = {
    {"kitty_answers", nullptr, "\x1b_Gi=31;OK\x1b\\\x1b[?1u\x1b[?62;22c", "kitty"},
    {"sixel_answers", nullptr, "\x1b[?62;4;22c", "sixel"},
    {"plain_answers", nullptr, "\x1b[?1;2c", "symbols"},
    {"no_answer", nullptr, "", "symbols"},
    {"sixel_asked_for", "--terminal-graphics=sixel", "\x1b[?1;2c", "sixel"},
};

class TerminalRun : public testing::TestWithParam<AnswerCase> {};

TEST_P(TerminalRun, ShowsTheFirstFrameTheWayTheTerminalCan) {
#ifndef ORVANTH_PROGRAM
    GTEST_SKIP() << "orvanth is not built";
#else
    const AnswerCase& c = GetParam();
    RunningProgram program(c.option);
    ASSERT_TRUE(program.readUntil("\x1b[c", 10)) << "no questions asked";
    program.type(c.answers);
    ASSERT_TRUE(program.readUntil("Press any key to begin...", 10));
    program.type("\r");
    const std::string kind = c.expected;
    // The first picture's start, then time for the rest of it.
    const char* pictureStart = kind == "kitty"   ? "\x1b_Ga=T"
                               : kind == "sixel" ? "\x1bP0;1;0q"
                                                 : "\xe2\x96";
    EXPECT_TRUE(program.readUntil(pictureStart, 20)) << "no picture";
    program.readFor(1000);
    const std::string flight = program.output();

    EXPECT_EQ(flight.find("\x1b_Ga=T") != std::string::npos, kind == "kitty");
    EXPECT_EQ(flight.find("\x1bP0;1;0q") != std::string::npos, kind == "sixel");
    EXPECT_EQ(flight.find("\xe2\x96") != std::string::npos, kind == "symbols");  // blocks
    // The kitty keyboard protocol is turned on where the terminal has it.
    EXPECT_EQ(flight.find("\x1b[>1u") != std::string::npos,
              std::string_view(c.answers).find("\x1b[?1u") != std::string_view::npos);

    const FirstFrame first;
    PictureDecoder decoder(COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT, CELL_WIDTH, CELL_HEIGHT);
    decoder.feed(flight);
    if (kind == "kitty") {
        ASSERT_EQ(decoder.kittyWidth(), 320);
        for (int y = BELOW_FIGURE; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                ASSERT_EQ(decoder.kittyAt(x, y), first.pixel(x, y)) << x << ", " << y;
            }
        }
    } else if (kind == "sixel") {
        const PictureLayout layout = PictureLayout::of(COLUMNS, ROWS, CELL_WIDTH, CELL_HEIGHT);
        const int originX = (layout.column - 1) * CELL_WIDTH;
        const int originY = (layout.row - 1) * CELL_HEIGHT;
        for (int y = layout.pixelHeight / 25; y < layout.pixelHeight; ++y) {
            for (int x = 0; x < layout.pixelWidth; ++x) {
                const PaletteEntry e =
                    first.entry(x * 320 / layout.pixelWidth, y * 200 / layout.pixelHeight);
                const auto expected = static_cast<std::uint32_t>(
                    SixelPainter::percentOf(e.red) << 16 | SixelPainter::percentOf(e.green) << 8 |
                    SixelPainter::percentOf(e.blue));
                ASSERT_EQ(decoder.sixelAt(originX + x, originY + y), expected) << x << ", " << y;
            }
        }
    }

    program.type("q");
    EXPECT_EQ(program.exitStatus(), 0);
    const std::string after = program.output().substr(flight.size());
    const std::size_t leave = after.find("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos) << "the alternate screen is not left";
    EXPECT_NE(after.find("See ya later!", leave), std::string::npos) << "no farewell after it";
    if (kind == "kitty") {
        EXPECT_NE(after.find("\x1b_Ga=d"), std::string::npos) << "the picture is not removed";
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalRun, testing::ValuesIn(ANSWER_CASES),
                         [](const testing::TestParamInfo<AnswerCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace orvanth
