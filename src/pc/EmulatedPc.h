#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pc/DisplayClock.h"
#include "pc/Framebuffer.h"
#include "pc/GraphicsTextScreen.h"
#include "pc/KeyStroke.h"
#include "pc/KeyboardBuffer.h"
#include "pc/KeyboardHold.h"
#include "pc/KeysTaken.h"
#include "pc/PaletteEntry.h"
#include "pc/Speaker.h"
#include "pc/TextCell.h"
#include "pc/TextConsole.h"
#include "pc/TextModeScreen.h"
#include "pc/VgaDac.h"
#include "platform/Platform.h"

namespace orvanth {

enum class VideoMode { Text80x25, Graphics320x200 };

// The PC under the program: framebuffer, DAC palette, text screen, keyboard
// buffer, tick and display clocks, speaker. It holds every rule that does not
// depend on the host, and provides the services the program uses. The
// program sees it only through platform(); a host feeds it time and keys and
// reads its screen and what it reports (beeps, keys taken), and nothing else.
class EmulatedPc final : private Platform {
public:
    static constexpr int TEXT_COLUMNS = TextModeScreen::COLUMNS;
    static constexpr int TEXT_ROWS = TextSurface::ROWS;

    EmulatedPc() = default;
    EmulatedPc(const EmulatedPc&) = delete;
    EmulatedPc& operator=(const EmulatedPc&) = delete;
    ~EmulatedPc() = default;

    Platform& platform() { return *this; }

    // --- Time, fed by the host ------------------------------------------------
    // Nanoseconds since the program started; a host only moves it forward.
    void setTime(std::uint64_t nanoseconds);
    std::uint64_t time() const;
    // The start of the first display refresh after time(): refresh k begins at
    // k / 70.086 s, rounded up to the nanosecond.
    std::uint64_t nextRefreshTime() const;
    // With `fromHost`, the display refreshes only when the host says so, by
    // beginRefresh(), and no longer by the PC's time; the tick count still
    // runs on the PC's time. Off to begin with.
    // DIFFERS: the monitor of today can set the emulated display's pace, so
    // that the program draws one frame at each of that monitor's refreshes,
    // whatever its rate.
    void setRefreshFromHost(bool fromHost);
    // Begins one refresh: the next read of the retrace status sees it.
    void beginRefresh();

    // --- Keyboard, fed by the host, and the keys the program took from it -------
    // What the keyboard interrupt did with one key press.
    enum class KeyPressed {
        Stored,     // the key word went into the buffer
        Lost,       // the 15-key buffer was full: the word is lost, with a beep
        HoldBegun,  // the Pause key: the program is held
        HoldEnded,  // the press ended the hold, and was not stored
    };
    // One key press (or typematic repeat) of a key other than the shift and
    // lock keys, as the PC's keyboard interrupt takes it. The Pause key (and
    // Ctrl+Num Lock) stores nothing and holds the program; while it is held
    // the next key press, whatever it is, ends the hold and is not stored.
    // While held the program stops at its next wait (the retrace, or the key
    // read at the prompt) and sees no retrace; the tick count and the
    // display's refreshes go on, and the screen stays as the program left it.
    // Key releases and the shift keys, which never come here, do not end it.
    // DIFFERS: the PC holds the program inside the keyboard interrupt,
    // wherever it was; here the program runs on to its next wait, which is
    // where the PC's program spends nearly all its time.
    KeyPressed pressKey(KeyStroke stroke);
    // Stores one BIOS key word (ASCII code and scan code) as pressKey does.
    // ascii 0 with scan 0 is Ctrl-Break. True when the word was stored.
    bool pushKey(std::uint8_t ascii, std::uint8_t scanCode);
    int keysWaiting() const;
    // Whether the Pause key holds the program.
    bool programHeld() const;
    // True once for each display refresh that began while the program was
    // held, seen at the program's wait for the retrace: a host shows the
    // screen as it stands for it, as the PC's display went on doing.
    bool takeRefreshWhileHeld();
    // The keys the program's key reads took from the buffer since the last
    // call, oldest first (see KeysTaken for how many are kept).
    KeysTaken takeKeysTaken();
    // How many presses began or ended a hold since the last call: they
    // alternate, a Pause and the key that ended it, neither stored.
    int takeHoldPresses();

    // --- Screen, read by the host ------------------------------------------------
    // Whether the display offers the 320 x 200 graphics mode; it does unless
    // the host says otherwise. Without it enterGraphicsMode() fails.
    void setGraphicsModeAvailable(bool available);
    VideoMode mode() const;
    // 320 x 200 palette indices, row by row. Meaningful in the graphics mode.
    const std::uint8_t* framebuffer() const;
    const std::array<PaletteEntry, 256>& palette() const;
    // 80 x 25 cells, row by row. Meaningful in the text mode.
    const TextCell* textCells() const;
    // The text cursor, 1-based, in whichever mode is current.
    // The cursor stays in the last column while a wrap is pending there.
    int cursorRow() const;
    int cursorColumn() const;
    // One row of the text screen (1-based) as its characters, trailing blanks
    // removed. Not for the frame loop: it allocates. Empty in the graphics
    // mode, whose cells are only pixels.
    std::string textRow(int row) const;

    // --- Speaker and exit -----------------------------------------------------------
    // Beeps requested since the last call (character 7, a full key buffer).
    int takeBeeps();
    bool programEnded() const;
    int exitCode() const;

private:
    // The services, reached through platform() alone.
    void clearScreen() override;
    void print(std::string_view text) override;
    void printLine(std::string_view text) override;
    void locate(int row, int column) override;
    bool enterGraphicsMode() override;
    void enterTextMode() override;
    void writePort(std::uint16_t port, std::uint8_t value) override;
    std::uint8_t readPort(std::uint16_t port) override;
    PixelWriter pixelWriter() override;
    std::optional<std::uint8_t> readKey() override;
    KeyResult pollKey() override;
    std::uint8_t tickCountLowByte() override;
    void endProgram(int exitCode) override;

    // The oldest key word, taken out of the buffer for a key read and noted
    // among the keys taken.
    std::optional<BiosKeyCode> takeKey();

    std::uint64_t time_ = 0;
    VideoMode mode_ = VideoMode::Text80x25;
    bool graphicsModeAvailable_ = true;
    Framebuffer framebuffer_;
    VgaDac dac_;
    TextModeScreen textScreen_;
    GraphicsTextScreen graphicsTextScreen_{framebuffer_};
    Speaker speaker_;
    TextConsole console_{textScreen_, speaker_};
    KeyboardBuffer keyboard_;
    KeysTaken keysTaken_;
    int holdPresses_ = 0;
    DisplayClock displayClock_;
    KeyboardHold hold_;
    bool refreshWhileHeld_ = false;
    bool refreshFromHost_ = false;
    bool hostRefreshBegun_ = false;
    bool programEnded_ = false;
    int exitCode_ = 0;
};

}  // namespace orvanth
