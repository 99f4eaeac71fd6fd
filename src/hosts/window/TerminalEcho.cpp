/*
 * Gathers the non-empty rows of the PC's text screen, numbered from 1, into one UTF-8 string, then
 * writes and flushes it in one go.
 */
#include "hosts/window/TerminalEcho.h"

#include "hosts/window/Utf8.h"
#include "pc/CodePage437.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

void TerminalEcho::echo(const EmulatedPc& pc, std::FILE* out) {
    if (pc.mode() != VideoMode::Text80x25) {
        return;
    }
    std::string text;
    for (int row = 1; row <= EmulatedPc::TEXT_ROWS; ++row) {
        const std::string line = pc.textRow(row);
        if (!line.empty()) {
            appendRow(text, line);
        }
    }
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

void TerminalEcho::appendRow(std::string& out, std::string_view pcCharacters) {
    for (const char byte : pcCharacters) {
        // Through unsigned char, because a signed char from 0x80 up would give a negative index.
        const char32_t shown = cp437::TO_UNICODE[static_cast<unsigned char>(byte)];
        Utf8::append(out, shown == 0 ? U' ' : shown);
    }
    out += '\n';
}

}  // namespace orvanth
