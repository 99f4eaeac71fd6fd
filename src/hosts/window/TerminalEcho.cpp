#include "hosts/window/TerminalEcho.h"

#include "pc/CodePage437.h"
#include "hosts/window/Utf8.h"

namespace orvanth {

void TerminalEcho::appendRow(std::string& out, std::string_view pcCharacters) {
    for (const char byte : pcCharacters) {
        const char32_t shown = cp437::TO_UNICODE[static_cast<unsigned char>(byte)];
        Utf8::append(out, shown == 0 ? U' ' : shown);
    }
    out += '\n';
}

}  // namespace orvanth
