#include "hosts/terminal/TerminalHost.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "app/Program.h"
#include "hosts/common/BeepGate.h"
#include "hosts/common/RefreshPacer.h"
#include "hosts/common/RunClock.h"
#include "hosts/common/TerminalEcho.h"
#include "hosts/terminal/KittyPainter.h"
#include "hosts/terminal/SixelPainter.h"
#include "hosts/terminal/SymbolPainter.h"
#include "hosts/terminal/TerminalGraphics.h"
#include "hosts/terminal/TerminalInput.h"
#include "hosts/terminal/TerminalKeys.h"
#include "hosts/terminal/TerminalOutput.h"
#include "hosts/terminal/TerminalScreen.h"
#include "hosts/terminal/TerminalSession.h"
#include "pc/EmulatedPc.h"
#include "pc/ScreenView.h"

namespace orvanth {

namespace {

// An Esc with nothing after it for this long is the Esc key.
constexpr std::uint64_t ESCAPE_WAIT = 50 * NANOSECONDS_PER_MILLISECOND;
// How long to wait for the terminal to answer what it can do.
constexpr std::uint64_t ANSWER_WAIT = 1000 * NANOSECONDS_PER_MILLISECOND;
// The longest a flight goes without a picture when pictures come late.
constexpr std::uint64_t LATE_PRESENT_LIMIT = 100 * NANOSECONDS_PER_MILLISECOND;
// How often a wait looks at the terminal's size while the program is held.
constexpr std::uint64_t HELD_WAIT = 200 * NANOSECONDS_PER_MILLISECOND;

constexpr std::string_view KITTY_KEYBOARD_ON = "\x1b[>1u";  // keys told apart
constexpr std::string_view KITTY_KEYBOARD_OFF = "\x1b[<u";

// While the terminal is too small, the keys that end the run instead of
// waiting: Q, Esc and Ctrl+C.
bool quitsAHeldRun(const BiosKeyCode& key) {
    return key.ascii == 'q' || key.ascii == 'Q' || key.ascii == 0x1B || key.ascii == 0x03;
}

bool trueColourTerminal() {
    const char* colourTerm = std::getenv("COLORTERM");
    if (colourTerm != nullptr &&
        (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0)) {
        return true;
    }
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strstr(term, "direct") != nullptr;
}

class TerminalRun {
public:
    TerminalRun(TerminalSession& session, const TerminalOptions& options)
        : session_(session), options_(options), program_(pc_->platform()) {}

    int run() {
        askTerminal();
        const TerminalGraphics graphics = chooseTerminalGraphics(options_.graphics, abilities_);
        std::unique_ptr<PicturePainter> painter;
        switch (graphics) {
            case TerminalGraphics::Kitty:
                painter = std::make_unique<KittyPainter>();
                break;
            case TerminalGraphics::Sixel:
                painter = std::make_unique<SixelPainter>();
                break;
            case TerminalGraphics::Detect:
            case TerminalGraphics::Symbols:
                painter = std::make_unique<SymbolPainter>(trueColour_
                                                              ? SymbolPainter::Colours::TrueColour
                                                              : SymbolPainter::Colours::Palette256);
                break;
        }
        if (!painter->removal().empty()) {
            session_.undoOnExit(painter->removal());
        }
        screen_ = std::make_unique<TerminalScreen>(std::move(painter), trueColour_);
        if (abilities_.kittyKeyboard) {
            session_.keepMode(KITTY_KEYBOARD_ON, KITTY_KEYBOARD_OFF);
        }
        measure();

        for (;;) {
            if (const std::optional<int> code = interruption()) {
                return *code;
            }
            if (screen_->tooSmall()) {
                present();
                waitForEvents(clock_.now() + HELD_WAIT, false);
                continue;
            }
            const StepResult result = pacer_.step(clock_.now());
            if (beepGate_.sound(pc_->takeBeeps(), clock_.now())) {
                output_.buffer() += '\a';
            }
            switch (result) {
                case StepResult::NeedKey:
                    present();
                    waitForEvents(clock_.now() + HELD_WAIT, true);
                    break;
                case StepResult::NeedRetrace:
                    waitForEvents(pacer_.nextRefreshHostTime(), false);
                    break;
                case StepResult::FrameDrawn:
                    presentUnlessLate();
                    readInput();
                    break;
                case StepResult::Ended:
                    present();
                    drain();
                    return finish(pc_->exitCode());
            }
        }
    }

private:
    // Nothing while the run goes on; otherwise the exit code to end with.
    std::optional<int> interruption() {
        if (TerminalSession::endingSignal() != 0) {
            return finish(0);
        }
        if (heldQuit_) {
            // Nothing of the PC's screen was shown in the terminal: none of
            // it is left there either.
            session_.restore();
            return 0;
        }
        if (output_.failed()) {
            session_.restore();
            if (output_.error() != 0) {
                std::fprintf(stderr, "orvanth: the terminal stopped taking output (%s)\n",
                             std::strerror(output_.error()));
            } else {
                std::fprintf(stderr, "orvanth: the terminal stopped taking output\n");
            }
            return 1;
        }
        if (TerminalSession::takeRedrawRequest()) {
            measure();
        }
        return std::nullopt;
    }

    // Gives the terminal back and leaves the text screen there, as the PC
    // left it.
    int finish(int exitCode) {
        session_.restore();
        TerminalEcho::echo(*pc_, stdout);
        return exitCode;
    }

    // Asks what the terminal can do, unless told; keys typed meanwhile are kept.
    void askTerminal() {
        trueColour_ = trueColourTerminal();
        output_.buffer() += terminalQuestions();
        const std::uint64_t until = clock_.now() + ANSWER_WAIT;
        answered_ = false;
        while (!answered_ && clock_.now() < until && TerminalSession::endingSignal() == 0 &&
               !output_.failed()) {
            waitForEvents(until, false, true);
        }
    }

    void measure() {
        if (!screen_) {
            return;  // still asking the terminal; measured once the answers are in
        }
        const TerminalSession::Size size = session_.size();
        int cellWidth = abilities_.cellWidth;
        int cellHeight = abilities_.cellHeight;
        if (size.pixelWidth > 0 && size.pixelHeight > 0) {
            cellWidth = size.pixelWidth / size.columns;
            cellHeight = size.pixelHeight / size.rows;
        }
        screen_->resize(size.columns, size.rows, cellWidth, cellHeight);
    }

    // A picture that takes longer to make than a refresh lasts (a large
    // terminal, a slow machine) must not hold the program back: a frame
    // finished after its refresh has passed is not shown, unless none has
    // been shown for a while.
    void presentUnlessLate() {
        const std::uint64_t now = clock_.now();
        if (now > pacer_.nextRefreshHostTime() && now < lastPresent_ + LATE_PRESENT_LIMIT) {
            return;
        }
        lastPresent_ = now;
        present();
    }

    void present() {
        if (output_.pending()) {
            output_.flush();  // the terminal is still taking the last screen: drop this one
            return;
        }
        screen_->update(ScreenView::of(*pc_), output_.buffer());
        output_.flush();
    }

    // Hands the last screen to the terminal before giving it back.
    void drain() {
        const std::uint64_t until = clock_.now() + ANSWER_WAIT;
        while (output_.pending() && !output_.failed() && clock_.now() < until &&
               TerminalSession::endingSignal() == 0) {
            waitForEvents(until, false);
        }
    }

    // Until `until`, or a key is stored (when `stopAtKey`), or the terminal's
    // answers are in (when `stopAtAnswer`): reads keys, writes output, never
    // spins.
    void waitForEvents(std::uint64_t until, bool stopAtKey, bool stopAtAnswer = false) {
        for (;;) {
            if (TerminalSession::endingSignal() != 0 || output_.failed()) {
                return;
            }
            if ((stopAtKey && pc_->keysWaiting() > 0) || (stopAtAnswer && answered_) || heldQuit_) {
                return;
            }
            std::uint64_t now = clock_.now();
            if (now >= until) {
                return;
            }
            std::uint64_t wake = until;
            if (inputLength_ > 0) {
                wake = std::min(wake, lastInput_ + ESCAPE_WAIT);
            }
            const std::uint64_t left = wake > now ? wake - now : 0;
            const timespec timeout = timespecOf(left);
            std::array<pollfd, 2> fds{};
            fds[0].fd = STDIN_FILENO;
            fds[0].events = POLLIN;
            fds[1].fd = STDOUT_FILENO;
            fds[1].events = output_.pending() ? POLLOUT : 0;
            const int ready = ::ppoll(fds.data(), output_.pending() ? 2 : 1, &timeout, nullptr);
            if (ready < 0) {
                if (errno == EINTR) {
                    if (TerminalSession::takeRedrawRequest()) {
                        measure();
                        return;
                    }
                    continue;
                }
                return;
            }
            if ((fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
                output_.flush();
            }
            if ((fds[0].revents & (POLLHUP | POLLERR)) != 0 && (fds[0].revents & POLLIN) == 0) {
                hangUp();
                return;
            }
            readInput();
        }
    }

    void hangUp() {
        // The terminal has gone: end as the hang-up signal would.
        ::raise(SIGHUP);
    }

    // Takes what the terminal sent and stores its keys.
    void readInput() {
        for (;;) {
            if (inputLength_ == input_.size()) {
                decodeInput(true);  // a full buffer holds no sequence worth waiting for
            }
            const ssize_t n =
                ::read(STDIN_FILENO, input_.data() + inputLength_, input_.size() - inputLength_);
            if (n > 0) {
                inputLength_ += static_cast<std::size_t>(n);
                lastInput_ = clock_.now();
                continue;
            }
            if (n == 0) {
                hangUp();
            }
            break;
        }
        decodeInput(clock_.now() >= lastInput_ + ESCAPE_WAIT);
    }

    void decodeInput(bool waited) {
        std::size_t at = 0;
        while (at < inputLength_) {
            const std::string_view rest(input_.data() + at, inputLength_ - at);
            DecodedInput decoded = decodeTerminalInput(rest, true);
            if (decoded.length == 0) {
                if (!waited) {
                    break;
                }
                decoded = decodeTerminalInput(rest, false);
            }
            at += decoded.length;
            if (decoded.input.kind == TerminalInput::Kind::Reply) {
                if (noteTerminalAnswer(decoded.input.reply, abilities_)) {
                    answered_ = true;
                }
            } else if (const std::optional<KeyStroke> key = strokeOf(decoded.input)) {
                if (screen_ && screen_->tooSmall()) {
                    // Keys typed while the PC's screen cannot be seen are
                    // not for the PC; one of them leaves.
                    heldQuit_ = heldQuit_ || (!key->pause && quitsAHeldRun(key->word));
                } else {
                    pc_->pressKey(*key);
                }
            }
        }
        std::memmove(input_.data(), input_.data() + at, inputLength_ - at);
        inputLength_ -= at;
    }

    TerminalSession& session_;
    TerminalOptions options_;
    std::unique_ptr<EmulatedPc> pc_ = std::make_unique<EmulatedPc>();
    Program program_;
    RefreshPacer pacer_{*pc_, program_};
    RunClock clock_;
    BeepGate beepGate_;
    TerminalOutput output_{STDOUT_FILENO};
    TerminalAbilities abilities_;
    bool answered_ = false;
    bool heldQuit_ = false;  // Q, Esc or Ctrl+C while the terminal was too small
    bool trueColour_ = false;
    std::unique_ptr<TerminalScreen> screen_;
    std::array<char, 4096> input_{};
    std::size_t inputLength_ = 0;
    std::uint64_t lastInput_ = 0;
    std::uint64_t lastPresent_ = 0;
};

}  // namespace

int runInTerminal(const TerminalOptions& options) {
    std::string whyNot;
    const std::unique_ptr<TerminalSession> session = TerminalSession::open(whyNot);
    if (!session) {
        std::fprintf(stderr, "orvanth: cannot run in the terminal: %s.\n", whyNot.c_str());
        return 1;
    }
    return TerminalRun(*session, options).run();
}

}  // namespace orvanth
