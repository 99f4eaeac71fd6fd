// The graphics screen as a terminal receives it: the bytes the terminal host
// writes go through a pseudo-terminal, a model terminal reads the sixel or
// kitty pictures out of them, and after every frame of a flight the pixels it
// holds must be the headless host's frame of the same number, pixel for pixel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "PictureDecoder.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/KittyPainter.h"
#include "hosts/terminal/SixelPainter.h"
#include "hosts/terminal/TerminalScreen.h"
#include "pc/ScreenRenderer.h"
#include "pc/ScreenView.h"
#include "platform/ScanCodes.h"

namespace orvanth {
namespace {

using terminal_test::PictureDecoder;

// A pseudo-terminal pair in raw mode: what goes into one end comes out of the
// other byte for byte.
class PseudoTerminal {
public:
    PseudoTerminal() {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return;
        }
        termios raw{};
        ::tcgetattr(slave_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave_, TCSANOW, &raw);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        ::close(master_);
        ::close(slave_);
    }

    // Writes all of `bytes` into the host's end and returns what arrives at
    // the terminal's end.
    std::string carry(std::string_view bytes) {
        std::string received;
        char buffer[65536];
        while (!bytes.empty() || readable()) {
            if (!bytes.empty()) {
                const ssize_t n = ::write(slave_, bytes.data(), bytes.size());
                if (n > 0) {
                    bytes.remove_prefix(static_cast<std::size_t>(n));
                }
            }
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got > 0) {
                received.append(buffer, static_cast<std::size_t>(got));
            }
        }
        return received;
    }

private:
    bool readable() const {
        pollfd fd{master_, POLLIN, 0};
        return ::poll(&fd, 1, 20) > 0;
    }

    int master_ = -1;
    int slave_ = -1;
};

// The keys of a short flight, by the frame whose poll takes them: turns both
// ways, speed, the viewer following, so that lines move everywhere.
struct TimedKey {
    int frame;
    std::uint8_t ascii;
    std::uint8_t scanCode;
};
constexpr TimedKey FLIGHT[] = {
    {2, 0, SCAN_RIGHT}, {3, 0, SCAN_RIGHT}, {12, 0, SCAN_UP},   {20, 'F', 0},
    {30, 'A', 0},       {45, 0, SCAN_LEFT}, {46, 0, SCAN_LEFT}, {60, 'V', 0},
};
constexpr int FRAMES = 70;
// Frame 2 is drawn before the first key is taken: it is frame 1 again.
constexpr int FIRST_STILL_FRAME = 2;

// Flies the headless host, hands each frame to the terminal screen, carries
// its bytes through the pseudo-terminal into the decoder and checks it there.
template <typename Check>
void flyThroughTerminal(TerminalScreen& screen, PictureDecoder& decoder, Check check) {
    PseudoTerminal pty;
    HeadlessHost host;
    std::string out;
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    screen.update(ScreenView::of(host.pc()), out);
    decoder.feed(pty.carry(out));
    host.pushCharacter('\r');
    std::size_t nextKey = 0;
    while (host.next() == HeadlessHost::Event::FrameDrawn && host.frameNumber() <= FRAMES) {
        out.clear();
        screen.update(ScreenView::of(host.pc()), out);
        decoder.feed(pty.carry(out));
        check(host, out);
        while (nextKey < std::size(FLIGHT) && FLIGHT[nextKey].frame == host.frameNumber()) {
            host.pc().pushKey(FLIGHT[nextKey].ascii, FLIGHT[nextKey].scanCode);
            ++nextKey;
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST(TerminalPictures, KittyHoldsEveryFrameAtItsOwnPixels) {
    TerminalScreen screen(std::make_unique<KittyPainter>(), true);
    screen.resize(100, 40, 10, 20);
    PictureDecoder decoder(1, 1, 10, 20);
    long paintedBefore = 0;
    flyThroughTerminal(screen, decoder, [&](const HeadlessHost& host, const std::string&) {
        ASSERT_EQ(decoder.kittyWidth(), 320);
        ASSERT_EQ(decoder.kittyHeight(), 200);
        const EmulatedPc& pc = host.pc();
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const std::uint32_t expected =
                    ScreenRenderer::toXrgb(pc.palette()[pc.framebuffer()[y * 320 + x]]);
                ASSERT_EQ(decoder.kittyAt(x, y), expected)
                    << "frame " << host.frameNumber() << " at " << x << ", " << y;
            }
        }
        if (host.frameNumber() == FIRST_STILL_FRAME) {
            EXPECT_EQ(decoder.paintedPixels(), paintedBefore) << "a frame like the last one";
        }
        paintedBefore = decoder.paintedPixels();
    });
    // After the first picture, only changed parts go out.
    EXPECT_EQ(decoder.wholeTransmissions(), 1);
    EXPECT_LT(decoder.paintedPixels(), 64000L * FRAMES / 2);
}

struct SixelCase {
    const char* name;
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
};

class TerminalSixel : public testing::TestWithParam<SixelCase> {};

TEST_P(TerminalSixel, HoldsEveryFrameScaledToFourByThree) {
    const SixelCase& c = GetParam();
    TerminalScreen screen(std::make_unique<SixelPainter>(), true);
    screen.resize(c.columns, c.rows, c.cellWidth, c.cellHeight);
    const PictureLayout layout = screen.layout();
    ASSERT_EQ(layout.pixelWidth * 3, layout.pixelHeight * 4);
    PictureDecoder decoder(c.columns * c.cellWidth, c.rows * c.cellHeight, c.cellWidth,
                           c.cellHeight);
    const int originX = (layout.column - 1) * c.cellWidth;
    const int originY = (layout.row - 1) * c.cellHeight;
    long paintedBefore = 0;
    flyThroughTerminal(screen, decoder, [&](const HeadlessHost& host, const std::string&) {
        const EmulatedPc& pc = host.pc();
        for (int y = 0; y < layout.pixelHeight; ++y) {
            for (int x = 0; x < layout.pixelWidth; ++x) {
                // Each terminal pixel shows the source pixel under it.
                const int sourceX = x * 320 / layout.pixelWidth;
                const int sourceY = y * 200 / layout.pixelHeight;
                const PaletteEntry& entry = pc.palette()[pc.framebuffer()[sourceY * 320 + sourceX]];
                const std::uint32_t expected =
                    static_cast<std::uint32_t>(SixelPainter::percentOf(entry.red) << 16 |
                                               SixelPainter::percentOf(entry.green) << 8 |
                                               SixelPainter::percentOf(entry.blue));
                ASSERT_EQ(decoder.sixelAt(originX + x, originY + y), expected)
                    << "frame " << host.frameNumber() << " at " << x << ", " << y;
            }
        }
        if (host.frameNumber() == FIRST_STILL_FRAME) {
            EXPECT_EQ(decoder.paintedPixels(), paintedBefore) << "a frame like the last one";
        }
        paintedBefore = decoder.paintedPixels();
    });
    // Only the first frame is sent whole; then the changed parts.
    EXPECT_LT(decoder.paintedPixels(),
              static_cast<long>(layout.pixelWidth) * layout.pixelHeight * FRAMES / 2);
}

// 320 pixels wide exactly (rows 1.2 times); and a large window's odd factor.
const SixelCase SIXEL_CASES[] = {
    {"width_at_scale_1", 80, 25, 4, 10},
    {"large", 100, 40, 10, 20},
    {"tall_cells", 90, 30, 7, 17},
};

INSTANTIATE_TEST_SUITE_P(Layouts, TerminalSixel, testing::ValuesIn(SIXEL_CASES),
                         [](const testing::TestParamInfo<SixelCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(TerminalPictures, SixelColoursTellEverySixBitLevelApart) {
    for (int level = 1; level < 64; ++level) {
        EXPECT_LT(SixelPainter::percentOf(static_cast<std::uint8_t>(level - 1)),
                  SixelPainter::percentOf(static_cast<std::uint8_t>(level)));
    }
    EXPECT_EQ(SixelPainter::percentOf(0), 0);
    EXPECT_EQ(SixelPainter::percentOf(63), 100);
}

}  // namespace
}  // namespace orvanth
