#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/KeyResult.h"

// Pixels that the line drawer has proved on the screen are stored unchecked
// in release builds; debug and sanitizer builds check them all the same.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define ORVANTH_CHECK_PROVED_PIXELS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define ORVANTH_CHECK_PROVED_PIXELS 1
#endif
#endif

namespace orvanth {

// The PC services the program uses, and nothing else: video BIOS, VGA ports,
// BIOS keyboard, BIOS tick count and program exit. The emulated PC implements
// them; the host behind it only moves pixels, keys and time.
//
// The program never blocks inside a service. Where the PC would make it wait
// (a key read at a prompt, the retrace), the service answers "not yet" and the
// program returns to its host, which may sleep or yield and step it again.
// Each place where the result differs from a real PC is marked DIFFERS.
class Platform {
public:
    static constexpr int SCREEN_WIDTH = 320;
    static constexpr int SCREEN_HEIGHT = 200;
    static constexpr int SCREEN_PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;
    static constexpr std::uint16_t PALETTE_WRITE_INDEX_PORT = 0x3C8;
    static constexpr std::uint16_t PALETTE_DATA_PORT = 0x3C9;
    static constexpr std::uint16_t INPUT_STATUS_PORT = 0x3DA;
    static constexpr std::uint8_t VERTICAL_RETRACE_BIT = 0x08;

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // --- Text output, in either mode -------------------------------------
    // Clear screen: blanks the screen (light grey on black in the text mode,
    // colour 0 in the graphics mode) and homes the cursor to row 1, column 1.
    virtual void clearScreen() = 0;
    // Print without a line end: writes at the cursor and advances it. A string
    // that does not fit in the rest of the line first moves whole to the next
    // line, unless the cursor is in column 1. Control characters 7, 9, 10, 11,
    // 12, 13, 28..31 act; every other byte is drawn as its glyph.
    virtual void print(std::string_view text) = 0;
    // Print with a line end: as print, then column 1 of the next row; on row 24
    // rows 1..24 scroll up and row 25 is never written.
    virtual void printLine(std::string_view text) = 0;
    // Locate: moves the text cursor, row and column 1-based.
    virtual void locate(int row, int column) = 0;

    // --- Screen modes ----------------------------------------------------
    // Mode 13h: 320 x 200, 256 colours, screen cleared to colour 0, default
    // VGA palette loaded, 40 x 25 text cells of 8 x 8 pixels. False when the
    // display cannot offer it.
    virtual bool enterGraphicsMode() = 0;
    // Mode 3: 80 x 25 colour text, display page 0, light grey on black.
    virtual void enterTextMode() = 0;

    // --- VGA ports ---------------------------------------------------------
    // OUT: 0x3C8 selects the palette entry to write, 0x3C9 takes red, green
    // and blue in turn (6 bits each) and then moves to the next entry.
    virtual void writePort(std::uint16_t port, std::uint8_t value) = 0;
    // IN: 0x3DA gives the input status, bit 3 set during vertical retrace.
    // DIFFERS: the retrace reads as in progress once per refresh, at the first
    // read after it began, so that one frame is drawn per refresh on any
    // machine, however fast. Other ports read 0xFF.
    virtual std::uint8_t readPort(std::uint16_t port) = 0;

    // Palette entry i := (r, g, b) through the two DAC ports.
    void writePaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue) {
        writePort(PALETTE_WRITE_INDEX_PORT, index);
        writePort(PALETTE_DATA_PORT, red);
        writePort(PALETTE_DATA_PORT, green);
        writePort(PALETTE_DATA_PORT, blue);
    }
    bool retraceInProgress() { return (readPort(INPUT_STATUS_PORT) & VERTICAL_RETRACE_BIT) != 0; }

    // --- Pixels ------------------------------------------------------------
    // Set pixel, bound to the screen of the moment: stores the colour byte at
    // (x, y) of the graphics screen. A plain object, taken once for a run of
    // pixels, so that the screen's address is looked up once, not per pixel.
    class PixelWriter {
    public:
        // Bound to a 320 x 200 framebuffer, or to nothing (the text mode).
        explicit PixelWriter(std::uint8_t* pixels) : pixels_(pixels) {}

        // Off-screen coordinates, and any call in the text mode, change nothing.
        void setPixel(int x, int y, std::uint8_t colour) const {
            if (bound() && onScreen(x, y)) {
                pixels_[y * SCREEN_WIDTH + x] = colour;
            }
        }

        // Whether a graphics screen is there to write to.
        bool bound() const { return pixels_ != nullptr; }
        static bool onScreen(int x, int y) {
            return static_cast<unsigned>(x) < SCREEN_WIDTH &&
                   static_cast<unsigned>(y) < SCREEN_HEIGHT;
        }

        // Set pixel by its offset y * 320 + x, for a caller that has checked
        // bound() and proved the pixel on the screen: the line drawer, for
        // the lines that only its clipper makes. Release builds store without
        // a check; debug and sanitizer builds check, and end the program at
        // an offset outside the screen.
        void setProvedPixel(std::int32_t offset, std::uint8_t colour) const {
#ifdef ORVANTH_CHECK_PROVED_PIXELS
            if (!bound() || static_cast<std::uint32_t>(offset) >= SCREEN_PIXELS) {
                std::abort();
            }
#endif
            pixels_[offset] = colour;
        }

    private:
        std::uint8_t* pixels_;
    };
    // The writer for the screen of the moment; taken again after a mode change.
    virtual PixelWriter pixelWriter() = 0;
    void setPixel(int x, int y, std::uint8_t colour) { pixelWriter().setPixel(x, y, colour); }

    // --- Keyboard ------------------------------------------------------------
    // Read key, the blocking read of one character without echo: an extended
    // key and Ctrl-Break give NUL alone, the scan code discarded; Ctrl-C gives 3.
    // DIFFERS: returns nothing while no key waits; the program then returns to
    // its host and reads again when it is stepped.
    virtual std::optional<std::uint8_t> readKey() = 0;
    // Poll key: empty, one character, or NUL and the scan code. Ctrl-Break and
    // keys without a code are dropped. Ctrl-C and Ctrl-Break never interrupt.
    virtual KeyResult pollKey() = 0;

    // --- Timer ---------------------------------------------------------------
    // Low byte of the BIOS tick count (0040:006C), 1193182 / 65536 ticks a second.
    virtual std::uint8_t tickCountLowByte() = 0;

    // --- Program end ---------------------------------------------------------
    // Return to the operating system with this exit code.
    virtual void endProgram(int exitCode) = 0;

protected:
    Platform() = default;
    ~Platform() = default;
};

}  // namespace orvanth
