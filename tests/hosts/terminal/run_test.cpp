// The real orvanth in a pseudo-terminal that answers as a kitty, a sixel or a
// plain terminal would: it picks the graphics the terminal says it has, draws
// the headless host's first frame, and on Q gives the terminal back and
// leaves the farewell as text. A terminal that takes no output for a while
// holds back the pictures, never the flight; one whose output fails ends the
// run with its settings as they were.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PictureDecoder.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/PictureLayout.h"
#include "hosts/terminal/SixelPainter.h"
#include "pc/Framebuffer.h"
#include "pc/ScreenRenderer.h"
#include "platform/ScanCodes.h"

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
constexpr int WIDTH = Framebuffer::WIDTH;
constexpr int HEIGHT = Framebuffer::HEIGHT;

// The settings of the terminal at `path`, as `stty -a` reports them.
std::string terminalSettings(const std::string& path) {
    const std::string command = "stty -a -F " + path + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "stty did not run";
    }
    std::string settings;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        settings.append(buffer, n);
    }
    ::pclose(pipe);
    return settings;
}

// A pseudo-terminal of 100 x 40 cells of 8 x 16 pixels: the test holds its
// terminal end, the program gets the other.
struct PseudoTerminal {
    int master = -1;
    int slave = -1;
    std::string path;

    explicit PseudoTerminal(bool raw) {
        winsize size{};
        size.ws_col = COLUMNS;
        size.ws_row = ROWS;
        size.ws_xpixel = COLUMNS * CELL_WIDTH;
        size.ws_ypixel = ROWS * CELL_HEIGHT;
        termios settings{};
        termios* given = nullptr;
        if (raw) {
            // Nothing typed ahead is echoed or held back for a line.
            ::cfmakeraw(&settings);
            ::cfsetispeed(&settings, B38400);
            ::cfsetospeed(&settings, B38400);
            given = &settings;
        }
        char name[256] = {};
        if (::openpty(&master, &slave, name, given, &size) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
        }
        path = name;
    }
    ~PseudoTerminal() {
        closeMaster();
        if (slave >= 0) {
            ::close(slave);
        }
    }
    void closeMaster() {
        if (master >= 0) {
            ::close(master);
            master = -1;
        }
    }
};

// orvanth running in a pseudo-terminal, its own controlling terminal, with
// standard output to it or to a second one.
class RunningProgram {
public:
    struct Start {
        std::vector<std::string> options;  // after --terminal
        bool rawTerminal = true;           // the terminal's settings before the run
        bool ownOutput = false;            // standard output to a pseudo-terminal of its own
        std::string typedAhead;            // in the input before the program starts
    };

    explicit RunningProgram(const Start& start)
        : terminal_(start.rawTerminal),
          output_(start.ownOutput ? new PseudoTerminal(true) : nullptr) {
        settingsBefore_ = terminalSettings(terminal_.path);
        if (!start.typedAhead.empty()) {
            type(start.typedAhead);
        }
        // Never the settings file of the one who runs the tests.
        std::vector<std::string> arguments = {"orvanth", "--terminal", "--no-config"};
        arguments.insert(arguments.end(), start.options.begin(), start.options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(terminal_.slave, TIOCSCTTY, 0);
            ::dup2(terminal_.slave, STDIN_FILENO);
            ::dup2(output_ ? output_->slave : terminal_.slave, STDOUT_FILENO);
            ::dup2(terminal_.slave, STDERR_FILENO);
            ::closefrom(STDERR_FILENO + 1);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("TERM", "xterm-256color", 1);
            ::execv(ORVANTH_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(terminal_.slave);
        terminal_.slave = -1;
        if (output_) {
            ::close(output_->slave);
            output_->slave = -1;
        }
    }
    ~RunningProgram() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Reads the program's output until `text` has arrived (true) or
    // `seconds` have passed.
    bool readUntil(std::string_view text, int seconds) {
        const bool found = readUntilTrue(
            [&] { return outputText_.find(text, searchedUpTo_) != std::string::npos; }, seconds);
        if (found) {
            searchedUpTo_ = outputText_.find(text, searchedUpTo_) + text.size();
        }
        return found;
    }

    // Reads the program's output until `done()` holds (true) or `seconds`
    // have passed; `done` is asked again after each piece read.
    template <typename Done>
    bool readUntilTrue(Done done, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            readSome(100);
        }
        return true;
    }

    void type(std::string_view bytes) {
        ASSERT_EQ(::write(terminal_.master, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }

    // The exit status, once it has ended within 30 s; -1 otherwise.
    int exitStatus() {
        // A deadline, not a count of reads: a program still sending pictures
        // answers every read at once.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            if (!readSome(50)) {
                ::usleep(50'000);  // hung up already: the end of the output came
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                while (readSome(100)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return -1;
    }

    // What the program wrote to its standard output.
    const std::string& output() const { return outputText_; }
    // What else came out at the terminal (standard error, when standard
    // output has a terminal of its own).
    const std::string& terminalText() const { return terminalText_; }

    // Closes the terminal end of standard output's own pseudo-terminal: the
    // program's next write there fails.
    void closeOutput() { output_->closeMaster(); }

    const std::string& settingsBefore() const { return settingsBefore_; }
    std::string settingsNow() const { return terminalSettings(terminal_.path); }

private:
    bool readSome(int milliseconds) {
        std::array<pollfd, 2> fds{};
        fds[0] = pollfd{terminal_.master, POLLIN, 0};
        nfds_t count = 1;
        if (output_ && output_->master >= 0) {
            fds[1] = pollfd{output_->master, POLLIN, 0};
            count = 2;
        }
        if (::poll(fds.data(), count, milliseconds) <= 0) {
            return false;
        }
        bool any = false;
        for (nfds_t i = 0; i < count; ++i) {
            if ((fds[i].revents & POLLIN) == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                std::string& into = output_ && i == 0 ? terminalText_ : outputText_;
                into.append(buffer, static_cast<std::size_t>(n));
                any = true;
            }
        }
        return any;
    }

    PseudoTerminal terminal_;
    std::unique_ptr<PseudoTerminal> output_;
    std::string settingsBefore_;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string outputText_;
    std::string terminalText_;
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
        return ScreenRenderer::toXrgb(pc.palette()[pc.framebuffer()[y * WIDTH + x]]);
    }
    PaletteEntry entry(int x, int y) const {
        const EmulatedPc& pc = host.pc();
        return pc.palette()[pc.framebuffer()[y * WIDTH + x]];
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

// Where the decoded kitty picture differs from the first frame below the
// figure: empty when it is that frame.
std::string kittyDifference(const PictureDecoder& decoder, const FirstFrame& first) {
    if (decoder.kittyWidth() != WIDTH || decoder.kittyHeight() != HEIGHT) {
        return "no picture of " + std::to_string(WIDTH) + " x " + std::to_string(HEIGHT);
    }
    for (int y = BELOW_FIGURE; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (decoder.kittyAt(x, y) != first.pixel(x, y)) {
                return "differs at " + std::to_string(x) + ", " + std::to_string(y);
            }
        }
    }
    return {};
}

// The same for the sixel picture, scaled to the layout by the nearest pixel,
// in the colours' percent.
std::string sixelDifference(const PictureDecoder& decoder, const FirstFrame& first) {
    const PictureLayout layout = PictureLayout::of(COLUMNS, ROWS, CELL_WIDTH, CELL_HEIGHT);
    const int originX = (layout.column - 1) * CELL_WIDTH;
    const int originY = (layout.row - 1) * CELL_HEIGHT;
    for (int y = layout.pixelHeight / 25; y < layout.pixelHeight; ++y) {
        for (int x = 0; x < layout.pixelWidth; ++x) {
            const PaletteEntry e =
                first.entry(x * WIDTH / layout.pixelWidth, y * HEIGHT / layout.pixelHeight);
            const auto expected = static_cast<std::uint32_t>(SixelPainter::percentOf(e.red) << 16 |
                                                             SixelPainter::percentOf(e.green) << 8 |
                                                             SixelPainter::percentOf(e.blue));
            if (decoder.sixelAt(originX + x, originY + y) != expected) {
                return "differs at " + std::to_string(x) + ", " + std::to_string(y);
            }
        }
    }
    return {};
}

// Feeds a decoder what the program wrote since the last time.
class DecodedOutput {
public:
    DecodedOutput(const RunningProgram& program, PictureDecoder& decoder)
        : program_(program), decoder_(decoder) {}
    void update() {
        decoder_.feed(std::string_view(program_.output()).substr(fed_));
        fed_ = program_.output().size();
    }

private:
    const RunningProgram& program_;
    PictureDecoder& decoder_;
    std::size_t fed_ = 0;
};

TEST_P(TerminalRun, ShowsTheFirstFrameTheWayTheTerminalCan) {
#ifndef ORVANTH_PROGRAM
    GTEST_SKIP() << "orvanth is not built";
#else
    const AnswerCase& c = GetParam();
    RunningProgram::Start start;
    if (c.option != nullptr) {
        start.options.emplace_back(c.option);
    }
    // The answers wait in the input, as a terminal's reply would, however
    // late a busy machine lets the program read them.
    start.typedAhead = c.answers;
    RunningProgram program(start);
    ASSERT_TRUE(program.readUntil("\x1b[c", 30)) << "no questions asked";
    ASSERT_TRUE(program.readUntil("Press any key to begin...", 30));
    program.type("\r");
    const std::string kind = c.expected;

    // Every deadline here only bounds a wait for what must come.
    const FirstFrame first;
    PictureDecoder decoder(COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT, CELL_WIDTH, CELL_HEIGHT);
    DecodedOutput decoded(program, decoder);
    std::string difference;
    const bool shown = program.readUntilTrue(
        [&] {
            decoded.update();
            if (kind == "kitty") {
                difference = kittyDifference(decoder, first);
            } else if (kind == "sixel") {
                difference = sixelDifference(decoder, first);
            } else {
                difference = program.output().find("\xe2\x96", program.output().find("begin...")) !=
                                     std::string::npos
                                 ? ""
                                 : "no block symbols";
            }
            return difference.empty();
        },
        30);
    EXPECT_TRUE(shown) << "the first frame is not shown: " << difference;
    const std::string flight = program.output();

    EXPECT_EQ(flight.find("\x1b_Ga=T") != std::string::npos, kind == "kitty");
    EXPECT_EQ(flight.find("\x1bP0;1;0q") != std::string::npos, kind == "sixel");
    EXPECT_EQ(flight.find("\xe2\x96") != std::string::npos, kind == "symbols");  // blocks
    // The kitty keyboard protocol is turned on where the terminal has it.
    EXPECT_EQ(flight.find("\x1b[>1u") != std::string::npos,
              std::string_view(c.answers).find("\x1b[?1u") != std::string_view::npos);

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

// A picture's pixels below the frame-rate figure, as one number.
template <typename PixelAt>
std::uint64_t pictureHash(PixelAt pixelAt) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (int y = BELOW_FIGURE; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            hash = (hash ^ pixelAt(x, y)) * 1099511628211ull;
        }
    }
    return hash;
}

TEST(TerminalFlight, KeepsItsPaceWhileTheTerminalTakesNoOutput) {
#ifndef ORVANTH_PROGRAM
    GTEST_SKIP() << "orvanth is not built";
#else
    // The headless host's pictures of the craft turning right, a degree a
    // frame, by the degrees it has turned.
    std::map<std::uint64_t, int> turnOfPicture;
    {
        FirstFrame flight;
        flight.host.pushExtended(SCAN_RIGHT);
        for (int turn = 0; turn < 360; ++turn) {
            turnOfPicture.emplace(pictureHash([&](int x, int y) { return flight.pixel(x, y); }),
                                  turn);
            flight.host.next();
        }
    }
    RunningProgram::Start start;
    start.options = {"--terminal-graphics=kitty"};
    start.typedAhead = "\x1b[?62;22c";
    RunningProgram program(start);
    ASSERT_TRUE(program.readUntil("Press any key to begin...", 30));
    program.type("\r");
    PictureDecoder decoder(1, 1, CELL_WIDTH, CELL_HEIGHT);
    DecodedOutput decoded(program, decoder);
    // How far the craft in the terminal's picture has turned, or -1 while it
    // is no picture of the flight.
    const auto shownTurn = [&] {
        decoded.update();
        if (decoder.kittyWidth() != WIDTH || decoder.kittyHeight() != HEIGHT) {
            return -1;
        }
        const auto found =
            turnOfPicture.find(pictureHash([&](int x, int y) { return decoder.kittyAt(x, y); }));
        return found == turnOfPicture.end() ? -1 : found->second;
    };
    ASSERT_TRUE(program.readUntilTrue([&] { return shownTurn() == 0; }, 30))
        << "the first frame is not shown";

    // The craft turns while the terminal takes nothing for two seconds, far
    // more than its buffer holds; then it stops turning.
    program.type("\x1b[C");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    program.type("c");
    // At 70 frames a second it turns some 140 degrees in that time; a
    // program that waited for the terminal would stand still after the
    // first few. Half the pace is plenty on a busy machine.
    constexpr int HALF_THE_TURN = 70;
    int turned = -1;
    EXPECT_TRUE(program.readUntilTrue(
        [&] {
            turned = std::max(turned, shownTurn());
            return turned >= HALF_THE_TURN;
        },
        30))
        << "the picture shows the craft turned by " << turned << " degrees at most";
    program.type("q");
    EXPECT_EQ(program.exitStatus(), 0);
#endif
}

TEST(TerminalFlight, AFailedWriteEndsTheRunWithTheTerminalGivenBack) {
#ifndef ORVANTH_PROGRAM
    GTEST_SKIP() << "orvanth is not built";
#else
    RunningProgram::Start start;
    start.options = {"--terminal-graphics=symbols"};
    start.rawTerminal = false;  // as a shell leaves it: echo, lines, signals
    start.ownOutput = true;     // so that output can fail while input goes on
    RunningProgram program(start);
    ASSERT_TRUE(program.readUntil("Press any key to begin...", 30));
    program.type("\r");
    ASSERT_TRUE(program.readUntil("\xe2\x96", 30)) << "no picture";
    program.closeOutput();
    EXPECT_EQ(program.exitStatus(), 1);
    EXPECT_EQ(program.settingsNow(), program.settingsBefore());
    const std::string& said = program.terminalText();
    EXPECT_NE(said.find("orvanth: the terminal stopped taking output"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
#endif
}

}  // namespace
}  // namespace orvanth
