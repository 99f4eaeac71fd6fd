#include "hosts/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/Program.h"
#include "pc/EmulatedPc.h"
#include "pc/KeyTranslator.h"
#include "pc/ScreenRenderer.h"
#include "pc/ScreenView.h"
#include "hosts/window/FrameLog.h"
#include "hosts/window/KeyTextMerger.h"
#include "hosts/window/SdlBeeper.h"
#include "hosts/window/SdlDisplay.h"
#include "hosts/window/SdlKeys.h"
#include "hosts/window/TerminalEcho.h"
#include "hosts/window/Utf8.h"

namespace orvanth {

namespace {

constexpr const char* WINDOW_TITLE = "Orvanth";
constexpr std::uint64_t NANOSECONDS_PER_MILLISECOND = 1'000'000;
constexpr std::uint64_t FAREWELL_NANOSECONDS = 1'500'000'000;

void sayNoWindow(const std::string& why) {
    std::fprintf(stderr,
                 "orvanth: cannot open a window: %s. Run it in a desktop session, or under Xvfb "
                 "(for example: xvfb-run orvanth).\n",
                 why.c_str());
}

// SDL's video and events for the length of the run. Only drivers that show
// a window to someone are tried: SDL would otherwise settle for drawing
// offscreen, and the program would run unseen. SDL_VIDEODRIVER, when set,
// still decides.
class SdlSession {
public:
    SdlSession() {
        std::string drivers;
        if (hasEnvironment("DISPLAY")) {
            drivers += "x11,";
        }
        if (hasEnvironment("WAYLAND_DISPLAY")) {
            drivers += "wayland,";
        }
        drivers += "KMSDRM";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok_) {
            why_ = hasEnvironment("DISPLAY") || hasEnvironment("WAYLAND_DISPLAY") ||
                           hasEnvironment("SDL_VIDEODRIVER")
                       ? std::string("no display (") + SDL_GetError() + ")"
                       : "no display (DISPLAY is not set)";
        }
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return ok_; }
    const std::string& whyNot() const { return why_; }

private:
    static bool hasEnvironment(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != 0;
    }

    bool ok_ = false;
    std::string why_;
};

// Nanoseconds since the run started, from the monotonic clock.
class RunClock {
public:
    std::uint64_t now() const {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// One run of the program in the window: the PC, the program, and the
// conversions between them and SDL.
class WindowRun {
public:
    WindowRun(SdlDisplay& display, SdlBeeper& beeper)
        : display_(display), beeper_(beeper), program_(pc_->platform()) {}

    int run() {
        for (;;) {
            pc_->setTime(clock_.now());
            const StepResult result = program_.step();
            playBeeps();
            switch (result) {
                case StepResult::NeedKey:
                    showScreen();
                    waitForKey();
                    break;
                case StepResult::NeedRetrace:
                    sleepUntil(pc_->nextRefreshTime());
                    break;
                case StepResult::FrameDrawn:
                    frameLog_.frameDrawn();
                    showScreen();
                    handleWaitingEvents();
                    break;
                case StepResult::Ended:
                    showFarewell();
                    echoTextScreen();
                    return pc_->exitCode();
            }
            if (quit_) {
                echoTextScreen();
                return 0;
            }
        }
    }

private:
    void showScreen() {
        if (renderer_.render(ScreenView::of(*pc_), clock_.now())) {
            display_.show(renderer_.pixels(), renderer_.size());
            frameLog_.screenShown();
        }
    }

    void playBeeps() {
        if (pc_->takeBeeps() > 0) {
            beeper_.beep();
        }
        beeper_.idle();
    }

    // At a prompt: sleeps until a key is stored, waking only to turn the
    // cursor.
    void waitForKey() {
        while (!quit_ && pc_->keysWaiting() == 0) {
            const std::uint64_t blink = ScreenRenderer::nextBlinkAfter(clock_.now());
            waitForEvents(blink, true);
            if (clock_.now() >= blink) {
                showScreen();
            }
        }
    }

    // The program has returned to the system; its last screen stays in the
    // window for a moment, as it stayed on the monitor, so the farewell is
    // seen. A key or closing the window ends the wait at once.
    void showFarewell() {
        const std::uint64_t until = clock_.now() + FAREWELL_NANOSECONDS;
        while (!quit_ && pc_->keysWaiting() == 0 && clock_.now() < until) {
            pc_->setTime(clock_.now());
            showScreen();
            waitForEvents(std::min(until, ScreenRenderer::nextBlinkAfter(clock_.now())), true);
        }
    }

    // Until the next refresh, handling events as they come, without spinning.
    void sleepUntil(std::uint64_t nanoseconds) { waitForEvents(nanoseconds, false); }

    void waitForEvents(std::uint64_t until, bool stopAtKey) {
        for (;;) {
            const std::uint64_t now = clock_.now();
            if (quit_ || now >= until || (stopAtKey && pc_->keysWaiting() > 0)) {
                return;
            }
            // Rounded up, so that the wait never ends before `until`.
            const std::uint64_t left = until - now;
            const int milliseconds = static_cast<int>((left + NANOSECONDS_PER_MILLISECOND - 1) /
                                                      NANOSECONDS_PER_MILLISECOND);
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
                handle(event);
                handleWaitingEvents();
            }
        }
    }

    void handleWaitingEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(event);
        }
        store(merger_.flush());
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                handleKeyDown(event.key.keysym, event.key.repeat != 0);
                break;
            case SDL_TEXTINPUT:
                handleText(event.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    display_.presentAgain();
                } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    quit_ = true;
                }
                break;
            default:
                break;
        }
    }

    // A key went down, or repeats while held (the keyboard's typematic
    // repeat, which the PC stores like any key press).
    void handleKeyDown(const SDL_Keysym& keysym, bool repeat) {
        const bool isEnter =
            keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER;
        if (isEnter && (keysym.mod & KMOD_ALT) != 0) {
            // Alt+Enter belongs to the window, never to the program.
            store(merger_.flush());
            if (!repeat) {
                display_.toggleFullScreen();
            }
            return;
        }
        const std::optional<PcKey> key = SdlKeys::pcKeyOf(keysym.scancode);
        const KeyModifiers modifiers = SdlKeys::modifiersOf(keysym.mod);
        std::optional<BiosKeyCode> code;
        bool textMayReplace = true;  // a key the US keyboard lacks types what it types
        if (key) {
            code = KeyTranslator::translate(*key, modifiers);
            textMayReplace =
                KeyTranslator::typesCharacter(*key, modifiers) || SdlKeys::isAltGr(keysym.mod);
        }
        store(merger_.keyPressed(code, textMayReplace));
    }

    void handleText(const char* text) {
        const std::string_view typed(text);
        std::size_t at = 0;
        while (at < typed.size()) {
            store(merger_.textTyped(Utf8::next(typed, at)));
        }
    }

    void store(std::optional<BiosKeyCode> code) {
        if (code) {
            pc_->pushKey(code->ascii, code->scanCode);
        }
    }

    // What the program left on the text screen stays in the terminal.
    void echoTextScreen() {
        if (pc_->mode() != VideoMode::Text80x25) {
            return;
        }
        std::string out;
        for (int row = 1; row <= EmulatedPc::TEXT_ROWS; ++row) {
            const std::string line = pc_->textRow(row);
            if (!line.empty()) {
                TerminalEcho::appendRow(out, line);
            }
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }

    SdlDisplay& display_;
    SdlBeeper& beeper_;
    std::unique_ptr<EmulatedPc> pc_ = std::make_unique<EmulatedPc>();
    Program program_;
    ScreenRenderer renderer_;
    KeyTextMerger merger_;
    RunClock clock_;
    FrameLog frameLog_;
    bool quit_ = false;
};

}  // namespace

int runInWindow() {
    SdlSession session;
    if (!session.ok()) {
        sayNoWindow(session.whyNot());
        return 1;
    }
    std::string whyNot;
    const std::unique_ptr<SdlDisplay> display = SdlDisplay::open(WINDOW_TITLE, whyNot);
    if (!display) {
        sayNoWindow(whyNot);
        return 1;
    }
    SdlBeeper beeper;
    return WindowRun(*display, beeper).run();
}

}  // namespace orvanth
