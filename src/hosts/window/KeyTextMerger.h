#pragma once

#include <optional>

#include "pc/PcKey.h"

namespace orvanth {

// A desktop reports a printable key twice: as a key press, and then as the
// text it typed through the user's keyboard layout. The PC knows only US key
// tables, so this merges the two into one BIOS key word: the typed character
// (in code page 437) with the scan code of the key that typed it. Keys that
// type nothing, and Ctrl or Alt combinations, keep the US table's word.
//
// Each call returns the key word to store now, if any.
class KeyTextMerger {
public:
    // A key went down (or repeats). `code` is its US table word, if it has
    // one; `textMayReplace` says that the text it types, if any follows, is
    // what the user meant (a printable key, AltGr, a key the US table lacks).
    std::optional<BiosKeyCode> keyPressed(std::optional<BiosKeyCode> code, bool textMayReplace);
    // A character of typed text arrived.
    std::optional<BiosKeyCode> textTyped(char32_t character);
    // No more events wait: a key press without text stands as it is.
    std::optional<BiosKeyCode> flush();

private:
    struct Pending {
        std::optional<BiosKeyCode> code;
        bool textMayReplace = false;
    };
    std::optional<Pending> pending_;
};

}  // namespace orvanth
