/*
 * Takes the PC's screen into a fresh ScreenText, then writes its bytes in one call and flushes
 * them.
 */
#include "hosts/common/TerminalEcho.h"

#include "hosts/common/ScreenText.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

void TerminalEcho::echo(const EmulatedPc& pc, std::FILE* out) {
    ScreenText text;
    text.update(pc);
    std::fwrite(text.text().data(), 1, text.text().size(), out);
    std::fflush(out);
}

}  // namespace orvanth
