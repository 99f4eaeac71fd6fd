#pragma once

#include <optional>

#include "pc/KeyStroke.h"
#include "pc/PcKey.h"

namespace orvanth {

// One key press as any host sees it: the physical key, the shift keys held,
// and what the user's keyboard layout typed with it.
struct HostKeyPress {
    std::optional<PcKey> key =
        std::nullopt;             // the key at this place of a US PC keyboard, if it has one
    KeyModifiers modifiers = {};  // shift keys held; Caps Lock and NumLock as the host sees them
    bool altGraph = false;        // AltGr held (which some systems also report as Ctrl+Alt)
    std::optional<char32_t> typed = std::nullopt;  // the character the layout typed, if any
    bool dead = false;  // a dead key: half of a character still being composed
};

// Which BIOS key word a key press puts into the PC's keyboard buffer, for
// every host, or that it is the Pause key, which holds the program instead
// (KeyTranslator::strokeOf): the BIOS table's word for the physical key,
// except that a key typing a printable character gives the character the
// layout typed, so that any keyboard layout types what its keys show; the
// scan code stays the physical key's.
//
// A dead key gives nothing; the composed character comes with the next key.
// A character the PC cannot show gives the key's own word, unless AltGr
// typed it (then nothing), so that letters of another script still fly.
// A key the PC keyboard lacks (the ISO key beside left Shift) still types
// its character, with scan code 0 as the BIOS gives such input; text with no
// key behind it (an input method, a compose sequence) does the same.
//
// The keypad's digit keys follow the character typed too: a host that
// typed a digit there had NumLock on as far as the system is concerned,
// even where it cannot say so (systems without NumLock keep the keypad on
// digits).
class KeyPolicy {
public:
    static std::optional<KeyStroke> strokeFor(const HostKeyPress& press);
};

// For hosts that report a key press and the text it typed as two events (a
// desktop's key-down and text-input events): holds each press until its text
// comes, or until no more events wait, and gives the key press then. Each
// call returns the key press to give the PC now, if any.
class KeyTextPairing {
public:
    // A key went down (or repeats); its `typed` is not known yet. Gives the
    // word of the press before it, which no text followed.
    std::optional<KeyStroke> keyPressed(const HostKeyPress& press);
    // A character of typed text arrived: it belongs to the press waiting, if
    // any, else it stands alone.
    std::optional<KeyStroke> textTyped(char32_t character);
    // No more events wait: a press without text stands as it is.
    std::optional<KeyStroke> flush();

private:
    std::optional<HostKeyPress> pending_;
};

}  // namespace orvanth
