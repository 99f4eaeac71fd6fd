#include "hosts/web/BrowserHost.h"

#include <algorithm>

#include "app/Program.h"
#include "hosts/web/AnimationFramePacer.h"
#include "hosts/web/BrowserPadButtons.h"
#include "pc/EmulatedPc.h"
#include "pc/Nanoseconds.h"

namespace orvanth {

struct BrowserHost::Session {
    EmulatedPc pc;
    Program program{pc.platform()};
    AnimationFramePacer pacer{pc, program};
    // The page's clock when the run began; set by its first animation frame.
    double startMilliseconds = -1.0;
};

namespace {

// A span of the page's clock in whole nanoseconds; 0 for none, or for one
// that runs backwards.
std::uint64_t pageTime(double milliseconds) {
    return milliseconds > 0.0 ? static_cast<std::uint64_t>(
                                    milliseconds * static_cast<double>(NANOSECONDS_PER_MILLISECOND))
                              : 0;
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

double BrowserHost::onAnimationFrame(double pageMilliseconds, double showMilliseconds) {
    while (const std::optional<BiosKeyCode> word = keyRepeat_.due(pageTime(pageMilliseconds))) {
        store(KeyStroke{*word});
    }
    Session& run = *session_;
    if (run.startMilliseconds < 0.0) {
        run.startMilliseconds = showMilliseconds;
    }
    const StepResult result = run.pacer.runUntil(
        pageTime(showMilliseconds - run.startMilliseconds),
        [this](int frame, StepResult stepped) { this->stepped(frame, stepped); });
    if (result == StepResult::NeedKey) {
        flight_.answerPrompt(run.pc);
    }

    if (beepGate_.sound(run.pc.takeBeeps(), pageTime(pageMilliseconds))) {
        page_.beep();
    }
    present();
    publishScreenText();
    if (result == StepResult::Ended && !endShown_) {
        endShown_ = true;
        page_.offerRestart(true);
    }
    if (result == StepResult::NeedKey && run.pc.keysWaiting() == 0) {
        const std::uint64_t now = run.pc.time();
        return static_cast<double>(ScreenRenderer::nextBlinkAfter(now) - now) /
               static_cast<double>(NANOSECONDS_PER_MILLISECOND);
    }
    return -1.0;
}

// After each step of the program: the keys it took, for the recording, and
// once a frame is drawn, the keys of the flight played for it.
void BrowserHost::stepped(int frame, StepResult result) {
    EmulatedPc& pc = session_->pc;
    const KeysTaken taken = pc.takeKeysTaken();
    const std::span<const BiosKeyCode> keys = taken.keys();
    // Then each hold begun or ended, written as Pause, which ends a hold as
    // any key does; one at the start prompt changes nothing a script flies.
    // One loop, so that the page's module holds one copy of the writing.
    const int holds = pc.takeHoldPresses();
    const std::size_t lines = keys.size() + static_cast<std::size_t>(frame != 0 ? holds : 0);
    for (std::size_t i = 0; i < lines; ++i) {
        flight_.keyTaken(frame, i < keys.size() ? KeyStroke{keys[i]} : KeyStroke::pauseKey());
    }
    if (result == StepResult::FrameDrawn &&
        flight_.frameDrawn(session_->pacer.refreshPacer().framesDrawn(), pc)) {
        page_.flightPlayed();
    }
}

std::optional<std::string_view> BrowserHost::flightScript() const {
    if (!flight_.recordingWhole()) {
        return std::nullopt;
    }
    return flight_.script();
}

std::optional<std::string> BrowserHost::playFlight(std::string_view script) {
    restart();
    return flight_.play(script, "the link");
}

void BrowserHost::stopFlight() { flight_.stopPlaying(); }

int BrowserHost::framesDrawn() const { return session_->pacer.refreshPacer().framesDrawn(); }

bool BrowserHost::onKeyDown(const BrowserKeyPress& press) {
    if (session_->pc.programEnded()) {
        return false;  // the keys are the page's again: they reach the offer to restart
    }
    const std::optional<KeyStroke> stroke = strokeFor(press);
    if (!stroke) {
        return false;
    }
    store(*stroke);
    return true;
}

void BrowserHost::holdKey(int source, const BrowserKeyPress& press, double pageMilliseconds) {
    if (const std::optional<KeyStroke> stroke = strokeFor(press)) {
        store(*stroke);
        if (!stroke->pause) {  // the PC's keyboard never repeats Pause
            keyRepeat_.press(source, stroke->word, pageTime(pageMilliseconds));
        }
    }
}

void BrowserHost::releaseKey(int source) { keyRepeat_.release(source); }

bool BrowserHost::onGamepad(int pad, std::uint32_t buttons, int stickAcross, int stickDown,
                            double pageMilliseconds) {
    const PadControls stick = stickDirections(stickAcross, stickDown, pads_.held(pad));
    const PadControls pressed =
        pads_.update(pad, padControlsOfButtons(buttons) | stick, pageTime(pageMilliseconds),
                     keyRepeat_, [this](KeyStroke stroke) { store(stroke); });
    constexpr PadControls START_AGAIN = padBit(PadControl::BottomFace) | padBit(PadControl::Start);
    if (endShown_ && (pressed & START_AGAIN) != 0) {
        restart();
    }
    return pressed != 0;
}

// Into the keyboard buffer, while the program runs; after the farewell the
// keys are the page's.
void BrowserHost::store(KeyStroke stroke) {
    if (!session_->pc.programEnded()) {
        session_->pc.pressKey(stroke);
    }
}

void BrowserHost::restart() {
    session_ = std::make_unique<Session>();
    flight_.startRecording();
    endShown_ = false;
    keyRepeat_.releaseAll();
    page_.offerRestart(false);
}

// Shows the newest picture, when it differs from the one on the canvas:
// only the bounding box of what changed is converted and shown again.
void BrowserHost::present() {
    const EmulatedPc& pc = session_->pc;
    if (!renderer_.render(ScreenView::of(pc), pc.time())) {
        return;
    }
    const ScreenRenderer::Size size = renderer_.size();
    PictureRect changed{0, 0, size.width, size.height};
    if (!renderer_.changes().whole() && !renderer_.changes().empty()) {
        const std::span<const PictureRect> rects = renderer_.changes().rects();
        int left = size.width;
        int top = size.height;
        int right = 0;
        int bottom = 0;
        for (const PictureRect& rect : rects) {
            left = std::min(left, rect.x);
            top = std::min(top, rect.y);
            right = std::max(right, rect.right());
            bottom = std::max(bottom, rect.bottom());
        }
        changed = {left, top, right - left, bottom - top};
    }
    const std::span<const std::uint32_t> pixels = renderer_.pixels();
    for (int y = changed.y; y < changed.bottom(); ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width);
        for (int x = changed.x; x < changed.right(); ++x) {
            canvasPixels_[row + static_cast<std::size_t>(x)] =
                canvasPixel(pixels[row + static_cast<std::size_t>(x)]);
        }
    }
    paintLook(changed);
    page_.showPicture(canvasPixels_.get(), size.width, size.height, changed);
}

bool BrowserHost::setLook(PictureLook look, PixelSize area) {
    const bool crt = lookFallback_.showsCrt(look, area);
    if (const std::string note = lookFallback_.takeNote(); !note.empty()) {
        page_.showNote(note.c_str());
    }
    if (!crt) {
        lookArea_ = {};
        lookPixels_ = {};  // the sharp look costs no memory
        return false;
    }
    if (area != lookArea_) {
        lookArea_ = area;
        lookPixels_.assign(
            static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height), 0);
    }
    const ScreenRenderer::Size size = renderer_.size();
    paintLook({0, 0, size.width, size.height});
    return true;
}

// The crt look of the canvas's pixels that depend on `changed`, onto the
// view. The scaler mixes the four bytes of each pixel alike, so it keeps the
// canvas's byte order, and the alpha it mixed is made opaque again.
void BrowserHost::paintLook(const PictureRect& changed) {
    const ScreenRenderer::Size size = renderer_.size();
    if (lookPixels_.empty() || size.width == 0 || changed.width <= 0 || changed.height <= 0) {
        return;
    }
    const PixelSize source{size.width, size.height};
    const PixelRect reach = crt_.reachOf(changed, source, lookArea_);
    crt_.scalePart({canvasPixels_.get(), static_cast<std::size_t>(size.width) * size.height},
                   source, lookPixels_.data(), lookArea_, lookArea_.width, reach);
    for (int y = reach.y; y < reach.y + reach.height; ++y) {
        std::uint32_t* row = lookPixels_.data() + static_cast<std::size_t>(y) * lookArea_.width;
        for (int x = reach.x; x < reach.x + reach.width; ++x) {
            row[x] |= 0xFF000000u;
        }
    }
    page_.showLook(lookPixels_.data(), lookArea_, reach);
}

// Keeps the page's copy of the text screen up to date; it is empty while the
// graphics mode is on.
void BrowserHost::publishScreenText() {
    if (screenText_.update(session_->pc)) {
        page_.showScreenText(screenText_.c_str());
    }
}

}  // namespace orvanth
