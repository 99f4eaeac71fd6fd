/*
 * Passes what the program asks for on to the EmulatedPc it was made with: text to the console,
 * mode changes and port accesses to the PC itself, key reads to functions that work on its
 * keyboard_, and the tick count to a sum on its time_.
 */
#include "platform/Platform.h"

#include "pc/EmulatedPc.h"
#include "pc/KeyboardReads.h"
#include "pc/TickClock.h"

namespace orvanth {

Platform::Platform(EmulatedPc& pc) : pc_(pc) {}

void Platform::clearScreen() { pc_.console_.clearScreen(); }

void Platform::print(std::string_view text) { pc_.console_.print(text); }

void Platform::printLine(std::string_view text) { pc_.console_.printLine(text); }

void Platform::locate(int row, int column) { pc_.console_.locate(row, column); }

bool Platform::enterGraphicsMode() { return pc_.enterGraphicsMode(); }

void Platform::enterTextMode() { pc_.enterTextMode(); }

void Platform::writePort(std::uint16_t port, std::uint8_t value) { pc_.writePort(port, value); }

std::uint8_t Platform::readPort(std::uint16_t port) { return pc_.readPort(port); }

std::optional<std::uint8_t> Platform::readKey() { return readCharacter(pc_.keyboard_); }

KeyResult Platform::pollKey() { return pollCharacter(pc_.keyboard_); }

std::uint8_t Platform::tickCountLowByte() { return TickClock::lowByteAt(pc_.time_); }

// Records the end and returns like the other calls; it does not itself stop the caller.
void Platform::endProgram(int exitCode) {
    pc_.programEnded_ = true;
    pc_.exitCode_ = exitCode;
}

}  // namespace orvanth
