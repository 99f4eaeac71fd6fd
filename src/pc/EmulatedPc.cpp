/*
 * Joins display, keyboard, speaker and clocks into one machine between a host and the program it
 * runs. The host sets the time and presses keys; the program prints, writes ports and reads keys,
 * and the host reads back the mode, picture and palette that result. Time moves only through
 * setTime(), and retrace follows it unless the host announces refreshes itself. What gathers for
 * the host, such as keys taken and hold presses, is handed over and reset by the take calls.
 */
#include "pc/EmulatedPc.h"

#include <utility>

#include "pc/KeyboardReads.h"
#include "pc/TickClock.h"

namespace orvanth {

namespace {

// Bit 0 of the input status: display disabled. On the VGA it is also set in
// every horizontal blank.
// DIFFERS: here it is set together with the retrace bit and only then.
constexpr std::uint8_t DISPLAY_DISABLED_BIT = 0x01;
constexpr std::uint8_t UNUSED_PORT_VALUE = 0xFF;

}  // namespace

void EmulatedPc::setTime(std::uint64_t nanoseconds) { time_ = nanoseconds; }

std::uint64_t EmulatedPc::time() const { return time_; }

std::uint64_t EmulatedPc::nextRefreshTime() const { return DisplayClock::nextRefreshAfter(time_); }

void EmulatedPc::setRefreshFromHost(bool fromHost) {
    refreshFromHost_ = fromHost;
    // A refresh announced before the switch is dropped, so it cannot show up as a retrace later.
    hostRefreshBegun_ = false;
}

// A flag, not a count: several refreshes begun before the next status read give one retrace.
void EmulatedPc::beginRefresh() { hostRefreshBegun_ = true; }

EmulatedPc::KeyPressed EmulatedPc::pressKey(KeyStroke stroke) {
    // A stroke the hold takes never reaches the keyboard buffer. The state after it tells which
    // happened: held now means this press began the hold.
    if (hold_.takes(stroke)) {
        ++holdPresses_;
        return hold_.held() ? KeyPressed::HoldBegun : KeyPressed::HoldEnded;
    }
    if (!keyboard_.push(stroke.word)) {
        speaker_.beep();
        return KeyPressed::Lost;
    }
    return KeyPressed::Stored;
}

bool EmulatedPc::pushKey(std::uint8_t ascii, std::uint8_t scanCode) {
    // False also covers a stroke that began or ended a hold, not just one lost to a full buffer.
    return pressKey(KeyStroke{{ascii, scanCode}}) == KeyPressed::Stored;
}

int EmulatedPc::keysWaiting() const { return keyboard_.size(); }

bool EmulatedPc::programHeld() const { return hold_.held(); }

// Reading clears the flag, so refreshes that pass during a hold are reported once, however many
// there were.
bool EmulatedPc::takeRefreshWhileHeld() { return std::exchange(refreshWhileHeld_, false); }

KeysTaken EmulatedPc::takeKeysTaken() { return std::exchange(keysTaken_, {}); }

int EmulatedPc::takeHoldPresses() { return std::exchange(holdPresses_, 0); }

void EmulatedPc::setGraphicsModeAvailable(bool available) { graphicsModeAvailable_ = available; }

VideoMode EmulatedPc::mode() const { return mode_; }

const std::uint8_t* EmulatedPc::framebuffer() const { return framebuffer_.data(); }

const std::array<PaletteEntry, 256>& EmulatedPc::palette() const { return dac_.palette(); }

const TextCell* EmulatedPc::textCells() const { return textScreen_.cells(); }

int EmulatedPc::cursorRow() const { return console_.row(); }

int EmulatedPc::cursorColumn() const { return console_.column(); }

std::string EmulatedPc::textRow(int row) const {
    if (mode_ != VideoMode::Text80x25 || row < 1 || row > TEXT_ROWS) {
        return {};
    }
    return textScreen_.rowText(row);
}

int EmulatedPc::takeBeeps() { return speaker_.takeBeeps(); }

bool EmulatedPc::programEnded() const { return programEnded_; }

int EmulatedPc::exitCode() const { return exitCode_; }

void EmulatedPc::clearScreen() { console_.clearScreen(); }

void EmulatedPc::print(std::string_view text) { console_.print(text); }

void EmulatedPc::printLine(std::string_view text) { console_.printLine(text); }

void EmulatedPc::locate(int row, int column) { console_.locate(row, column); }

bool EmulatedPc::enterGraphicsMode() {
    if (!graphicsModeAvailable_) {
        // Refused before anything is touched: mode, picture and console stay as they were.
        return false;
    }
    mode_ = VideoMode::Graphics320x200;
    framebuffer_.fill(GraphicsTextScreen::BACKGROUND_COLOUR);
    dac_.loadDefaultPalette();
    // From here on, printing and cursor moves go to the graphics screen, until enterTextMode()
    // attaches the text screen again.
    console_.attach(graphicsTextScreen_);
    return true;
}

void EmulatedPc::enterTextMode() {
    mode_ = VideoMode::Text80x25;
    textScreen_.clearRows(1, TEXT_ROWS);
    console_.attach(textScreen_);
}

void EmulatedPc::writePort(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case PALETTE_WRITE_INDEX_PORT:
            dac_.writeIndex(value);
            break;
        case PALETTE_DATA_PORT:
            dac_.writeData(value);
            break;
        default:
            break;  // nothing else is wired
    }
}

std::uint8_t EmulatedPc::readPort(std::uint16_t port) {
    if (port != INPUT_STATUS_PORT) {
        return UNUSED_PORT_VALUE;
    }
    // Asking uses the refresh up, so a second read before the next one finds no retrace. This
    // happens before the hold is checked, so a held program's reads use it up too.
    const bool retrace = refreshFromHost_ ? std::exchange(hostRefreshBegun_, false)
                                          : displayClock_.readRetrace(time_);
    if (hold_.held()) {
        // The refresh passes unseen by the held program, so that once the
        // hold ends its frame waits for the next refresh, not this one.
        refreshWhileHeld_ = refreshWhileHeld_ || retrace;
        return 0;
    }
    if (retrace) {
        return static_cast<std::uint8_t>(VERTICAL_RETRACE_BIT | DISPLAY_DISABLED_BIT);
    }
    return 0;
}

Platform::PixelWriter EmulatedPc::pixelWriter() {
    // Outside graphics mode the writer gets a null pointer in place of the framebuffer.
    return PixelWriter(mode_ == VideoMode::Graphics320x200 ? framebuffer_.data() : nullptr);
}

std::optional<std::uint8_t> EmulatedPc::readKey() {
    // Returning before takeKey() leaves waiting keys in the buffer for after the hold.
    if (hold_.held()) {
        return std::nullopt;  // held at the prompt: the read waits on
    }
    return readCharacter(takeKey());
}

// Unlike readKey(), this does not look at the hold, so it takes a waiting key even then.
KeyResult EmulatedPc::pollKey() { return pollCharacter(takeKey()); }

std::optional<BiosKeyCode> EmulatedPc::takeKey() {
    const std::optional<BiosKeyCode> key = keyboard_.take();
    if (key) {
        keysTaken_.add(*key);
    }
    return key;
}

std::uint8_t EmulatedPc::tickCountLowByte() { return TickClock::lowByteAt(time_); }

void EmulatedPc::endProgram(int exitCode) {
    // Only records the end for the host to find; execution returns to the caller.
    programEnded_ = true;
    exitCode_ = exitCode;
}

}  // namespace orvanth
