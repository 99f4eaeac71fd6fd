// The page's flights as links: the keys the program takes are recorded as
// the key script --record writes, and that script played on a new page
// flies the same flight, frame for frame.
// And, with the same page around the host, when the host tells the page
// that its picture will next change by itself, and how it paints the crt
// look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/web/BrowserFlight.h"
#include "hosts/web/BrowserHost.h"
#include "hosts/web/BrowserKeyPress.h"
#include "hosts/web/PageBridge.h"
#include "pc/ScreenRenderer.h"
#include "picture/CrtScaler.h"

namespace {

using orvanth::BrowserFlight;
using orvanth::BrowserHost;
using orvanth::BrowserKeyPress;

// The status text's row of characters, which follows the clock.
constexpr int STATUS_PIXELS = 320 * 8;
// 60 animation frames a second.
constexpr double FRAME_MS = 1000.0 / 60.0;

class RecordingPage final : public orvanth::PageBridge {
public:
    void showPicture(const std::uint32_t* rgba, int width, int height,
                     const orvanth::PictureRect&) override {
        picture.assign(rgba, rgba + static_cast<std::size_t>(width) * height);
    }
    // The view the look is painted on, changed only where the host says.
    void showLook(const std::uint32_t* rgba, orvanth::PixelSize size,
                  const orvanth::PixelRect& changed) override {
        if (size != lookSize) {
            lookSize = size;
            look.assign(static_cast<std::size_t>(size.width) * size.height, 0);
        }
        for (int y = changed.y; y < changed.y + changed.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * size.width;
            std::copy(rgba + row + changed.x, rgba + row + changed.x + changed.width,
                      look.begin() + static_cast<std::ptrdiff_t>(row + changed.x));
        }
        ++looksShown;
    }
    void showNote(const char* utf8) override { notes.emplace_back(utf8); }
    void showScreenText(const char*) override {}
    void beep() override {}
    void offerRestart(bool) override {}
    void flightPlayed() override { ++played; }

    std::vector<std::uint32_t> picture;
    int played = 0;
    orvanth::PixelSize lookSize;
    std::vector<std::uint32_t> look;
    int looksShown = 0;
    std::vector<std::string> notes;
};

// A page and its program, its animation frames counted.
struct Page {
    RecordingPage page;
    BrowserHost host{page};
    int frames = 0;

    void animate(int count) {
        for (int i = 0; i < count; ++i, ++frames) {
            host.onAnimationFrame(frames * FRAME_MS, (frames + 1) * FRAME_MS);
        }
    }
    // Runs until the program has drawn `frame`.
    void animateTo(int frame) {
        while (host.framesDrawn() < frame) {
            animate(1);
        }
    }
    void press(const char* code, const char* key) {
        host.onKeyDown(BrowserKeyPress::of(code, key, 0));
    }
    std::vector<std::uint32_t> flight() const {
        return {page.picture.begin() + STATUS_PIXELS, page.picture.end()};
    }
};

TEST(BrowserFlight, RecordsTheKeysTakenAtTheirFramesAndPlaysThemAgainFrameForFrame) {
    Page flown;
    flown.animate(5);
    flown.press("KeyX", "x");
    flown.animate(20);
    flown.press("ArrowRight", "ArrowRight");
    flown.animate(13);
    flown.press("ArrowUp", "ArrowUp");
    flown.press("ArrowUp", "ArrowUp");  // two keys at once: the next frames take them
    flown.animate(30);
    const std::string script(*flown.host.flightScript());
    ASSERT_EQ(script.rfind("start x\n", 0), 0u) << script;
    EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 4) << script;

    Page played;
    ASSERT_EQ(played.host.playFlight(script), std::nullopt);
    const int frame = flown.host.framesDrawn();
    played.animateTo(frame);
    ASSERT_EQ(played.host.framesDrawn(), frame);
    EXPECT_EQ(played.page.played, 1);
    EXPECT_FALSE(played.host.playingFlight());
    EXPECT_TRUE(played.flight() == flown.flight()) << "frame " << frame << " differs";
    // Played, the flight is recorded again as it was flown.
    EXPECT_EQ(*played.host.flightScript(), script);
}

// The page idles between the cursor's turns at a prompt: the host says when
// the next one comes, and nothing where a key is waiting to be read (a
// shared flight's start key) or where the program draws as it flies.
TEST(BrowserHost, ForeseesTheCursorsTurnAtAPromptOnly) {
    constexpr double REFRESH_MS = 1000.0 / 70.086;
    Page page;
    double due = -1.0;
    for (; page.frames < 30; ++page.frames) {
        due = page.host.onAnimationFrame(page.frames * FRAME_MS, (page.frames + 1) * FRAME_MS);
    }
    ASSERT_GT(due, 0.0);
    EXPECT_LE(due, orvanth::ScreenRenderer::CURSOR_BLINK_REFRESHES * REFRESH_MS);
    const std::vector<std::uint32_t> before = page.page.picture;
    const double turned = page.frames * FRAME_MS + due + 1.0;
    EXPECT_GT(page.host.onAnimationFrame(turned, turned), 0.0);
    EXPECT_NE(page.page.picture, before) << "the cursor did not turn when it was due";

    page.press("KeyX", "x");
    page.animate(1);
    EXPECT_EQ(page.host.onAnimationFrame(page.frames * FRAME_MS, (page.frames + 1) * FRAME_MS),
              -1.0)
        << "a change foreseen in flight";

    Page played;
    ASSERT_EQ(played.host.playFlight("start x\n"), std::nullopt);
    EXPECT_EQ(played.host.onAnimationFrame(0.0, FRAME_MS), -1.0)
        << "a change foreseen with the start key waiting";
}

TEST(BrowserFlight, AKeyScriptThatIsWrongIsNotPlayedAndSaysWhy) {
    Page page;
    EXPECT_EQ(page.host.playFlight("start x\n10 F\n5 B\n"),
              "the link:3: frame 5 comes after frame 10 on line 2; lines go in frame order");
    EXPECT_FALSE(page.host.playingFlight());
    EXPECT_EQ(page.host.playFlight(std::string(BrowserFlight::MAX_SCRIPT_BYTES + 1, '\n')),
              "the link: a key script longer than 131072 bytes");
}

TEST(BrowserFlight, AFlightThatOutgrowsALinkIsNotSharedHalf) {
    BrowserFlight flight;
    const std::size_t lineBytes = std::string("1000000 0x00,0x4D\n").size();
    for (std::size_t i = 0; i <= BrowserFlight::MAX_SCRIPT_BYTES / lineBytes; ++i) {
        flight.keyTaken(1'000'000, {0, 0x4D});
    }
    EXPECT_FALSE(flight.recordingWhole());
    flight.startRecording();
    EXPECT_TRUE(flight.recordingWhole());
    EXPECT_EQ(flight.script(), "");
}

}  // namespace

// The crt look where its scanlines show, painted by the changed parts alone
// to the same pixels as the whole picture scaled at once, every pixel
// opaque; below 1200 rows a high the sharp look instead, said once; and
// nothing painted once the look is sharp again.
TEST(BrowserHost, PaintsTheCrtLookByPartsWhereItsScanlinesShow) {
    using orvanth::PictureLook;
    Page page;
    page.animate(5);
    page.press("KeyX", "x");
    page.animate(20);

    EXPECT_FALSE(page.host.setLook(PictureLook::Crt, {1024, 768}));
    EXPECT_FALSE(page.host.setLook(PictureLook::Crt, {1400, 1050}));
    ASSERT_EQ(page.page.notes.size(), 1u);
    EXPECT_NE(page.page.notes[0].find("at 1024 x 768 it is drawn sharp"), std::string::npos)
        << page.page.notes[0];
    EXPECT_EQ(page.page.looksShown, 0);

    const orvanth::PixelSize area{1600, 1200};
    ASSERT_TRUE(page.host.setLook(PictureLook::Crt, area));
    EXPECT_EQ(page.page.lookSize, area);
    EXPECT_EQ(page.page.looksShown, 1);
    page.press("ArrowRight", "ArrowRight");
    page.animate(40);
    EXPECT_GT(page.page.looksShown, 30);

    orvanth::CrtScaler whole;
    std::vector<std::uint32_t> expected(page.page.look.size());
    whole.scale(page.page.picture, {320, 200}, expected.data(), area, area.width);
    for (std::uint32_t& pixel : expected) {
        pixel |= 0xFF000000u;
    }
    EXPECT_TRUE(page.page.look == expected) << "the look painted by parts differs";
    EXPECT_EQ(page.page.notes.size(), 1u);

    EXPECT_FALSE(page.host.setLook(PictureLook::Sharp, area));
    const int shown = page.page.looksShown;
    page.animate(10);
    EXPECT_EQ(page.page.looksShown, shown);
}
