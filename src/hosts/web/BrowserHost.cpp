#include "hosts/web/BrowserHost.h"

#include "app/Program.h"
#include "hosts/web/AnimationFramePacer.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

struct BrowserHost::Session {
    EmulatedPc pc;
    Program program{pc.platform()};
    AnimationFramePacer pacer{pc, program};
    // The page's clock when the run began; set by its first animation frame.
    double startMilliseconds = -1.0;
};

namespace {

constexpr double NANOSECONDS_PER_MILLISECOND = 1'000'000.0;

// The page's time since the run began, in whole nanoseconds.
std::uint64_t runTime(double nowMilliseconds, double startMilliseconds) {
    const double elapsed = nowMilliseconds - startMilliseconds;
    return elapsed > 0.0 ? static_cast<std::uint64_t>(elapsed * NANOSECONDS_PER_MILLISECOND) : 0;
}

// 0x00RRGGBB as the four bytes red, green, blue, opaque alpha in memory.
std::uint32_t canvasPixel(std::uint32_t xrgb) {
    const std::uint32_t red = (xrgb >> 16) & 0xFF;
    const std::uint32_t green = (xrgb >> 8) & 0xFF;
    const std::uint32_t blue = xrgb & 0xFF;
    return 0xFF000000u | (blue << 16) | (green << 8) | red;
}

}  // namespace

BrowserHost::BrowserHost(PageBridge& page)
    : page_(page),
      session_(std::make_unique<Session>()),
      canvasPixels_(std::make_unique<std::uint32_t[]>(ScreenRenderer::MAX_PIXELS)) {}

BrowserHost::~BrowserHost() = default;

void BrowserHost::onAnimationFrame(double showMilliseconds) {
    Session& run = *session_;
    if (run.startMilliseconds < 0.0) {
        run.startMilliseconds = showMilliseconds;
    }
    const StepResult result = run.pacer.runUntil(runTime(showMilliseconds, run.startMilliseconds));

    if (const int beeps = run.pc.takeBeeps(); beeps > 0) {
        page_.beep(beeps);
    }
    present();
    publishScreenText();
    if (result == StepResult::Ended && !endShown_) {
        endShown_ = true;
        page_.offerRestart(true);
    }
}

bool BrowserHost::onKeyDown(const BrowserKeyPress& press) {
    if (session_->pc.programEnded()) {
        return false;  // the keys are the page's again: they reach the offer to restart
    }
    const std::optional<BiosKeyCode> word = biosKeyFor(press);
    if (!word) {
        return false;
    }
    session_->pc.pushKey(word->ascii, word->scanCode);
    return true;
}

void BrowserHost::restart() {
    session_ = std::make_unique<Session>();
    endShown_ = false;
    page_.offerRestart(false);
}

// Shows the newest picture, when it differs from the one on the canvas.
void BrowserHost::present() {
    const EmulatedPc& pc = session_->pc;
    if (!renderer_.render(ScreenView::of(pc), pc.time())) {
        return;
    }
    const std::span<const std::uint32_t> pixels = renderer_.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        canvasPixels_[i] = canvasPixel(pixels[i]);
    }
    const ScreenRenderer::Size size = renderer_.size();
    page_.showPicture(canvasPixels_.get(), size.width, size.height);
}

// Keeps the page's copy of the text screen up to date; it is empty while the
// graphics mode is on.
void BrowserHost::publishScreenText() {
    if (screenText_.update(session_->pc)) {
        page_.showScreenText(screenText_.c_str());
    }
}

}  // namespace orvanth
