/*
 * Turns SDL's view of the keyboard into the PC's: a physical key position becomes a PcKey, or
 * nothing where no counterpart is listed, and SDL's modifier bits become separate flags. The
 * functions keep no state and work from their argument alone, so they can be called in any order.
 * Position and modifiers are translated apart from each other, and AltGr is a third question that
 * the flags do not answer, so a caller that needs the whole key press has to put the parts
 * together.
 */
#include "hosts/window/input/SdlKeys.h"

namespace orvanth {

std::optional<PcKey> SdlKeys::pcKeyOf(SDL_Scancode scancode) {
    // Runs of keys are mapped by their distance from the first one, so PcKey must keep A to Z
    // unbroken and in alphabetical order, as SDL does. SDL_SCANCODE_C is 2 past SDL_SCANCODE_A and
    // gives the PcKey 2 past PcKey::A. Reordering the enum would still compile and yield wrong
    // keys.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<PcKey>(static_cast<int>(PcKey::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1..9, 0, as the PC does.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        // SDL_SCANCODE_0 is 9 past SDL_SCANCODE_1, so PcKey must have its zero in the tenth place
        // from Digit1, not before it.
        return static_cast<PcKey>(static_cast<int>(PcKey::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    // F13 and above lie outside this range and end in the default below, as keys without a
    // counterpart.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (scancode - SDL_SCANCODE_F1));
    }
    // The remaining keys are paired by name, so neither enum's order matters here. Shift, Ctrl,
    // Alt and the Print Screen key have no case and give nullopt.
    switch (scancode) {
        case SDL_SCANCODE_MINUS:
            return PcKey::Minus;
        case SDL_SCANCODE_EQUALS:
            return PcKey::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return PcKey::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return PcKey::RightBracket;
        case SDL_SCANCODE_SEMICOLON:
            return PcKey::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return PcKey::Apostrophe;
        case SDL_SCANCODE_GRAVE:
            return PcKey::Grave;
        case SDL_SCANCODE_BACKSLASH:
            return PcKey::Backslash;
        case SDL_SCANCODE_NONUSHASH:
            return PcKey::Backslash;  // same position, ISO keyboards
        case SDL_SCANCODE_COMMA:
            return PcKey::Comma;
        case SDL_SCANCODE_PERIOD:
            return PcKey::Period;
        case SDL_SCANCODE_SLASH:
            return PcKey::Slash;
        case SDL_SCANCODE_RETURN:
            return PcKey::Enter;
        case SDL_SCANCODE_ESCAPE:
            return PcKey::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return PcKey::Backspace;
        case SDL_SCANCODE_TAB:
            return PcKey::Tab;
        case SDL_SCANCODE_SPACE:
            return PcKey::Space;
        case SDL_SCANCODE_UP:
            return PcKey::Up;
        case SDL_SCANCODE_DOWN:
            return PcKey::Down;
        case SDL_SCANCODE_LEFT:
            return PcKey::Left;
        case SDL_SCANCODE_RIGHT:
            return PcKey::Right;
        case SDL_SCANCODE_HOME:
            return PcKey::Home;
        case SDL_SCANCODE_END:
            return PcKey::End;
        case SDL_SCANCODE_PAGEUP:
            return PcKey::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return PcKey::PageDown;
        case SDL_SCANCODE_INSERT:
            return PcKey::Insert;
        case SDL_SCANCODE_DELETE:
            return PcKey::Delete;
        // The keypad keeps keys of its own, whatever Num Lock says: a scancode tells only the
        // position.
        case SDL_SCANCODE_KP_0:
            return PcKey::Keypad0;
        case SDL_SCANCODE_KP_1:
            return PcKey::Keypad1;
        case SDL_SCANCODE_KP_2:
            return PcKey::Keypad2;
        case SDL_SCANCODE_KP_3:
            return PcKey::Keypad3;
        case SDL_SCANCODE_KP_4:
            return PcKey::Keypad4;
        case SDL_SCANCODE_KP_5:
            return PcKey::Keypad5;
        case SDL_SCANCODE_KP_6:
            return PcKey::Keypad6;
        case SDL_SCANCODE_KP_7:
            return PcKey::Keypad7;
        case SDL_SCANCODE_KP_8:
            return PcKey::Keypad8;
        case SDL_SCANCODE_KP_9:
            return PcKey::Keypad9;
        case SDL_SCANCODE_KP_PERIOD:
            return PcKey::KeypadPeriod;
        case SDL_SCANCODE_KP_PLUS:
            return PcKey::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return PcKey::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY:
            return PcKey::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE:
            return PcKey::KeypadDivide;
        case SDL_SCANCODE_KP_ENTER:
            return PcKey::KeypadEnter;
        case SDL_SCANCODE_PAUSE:
            return PcKey::Pause;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return PcKey::NumLock;
        default:
            return std::nullopt;
    }
}

// The Shift, Ctrl and Alt masks hold both the left and the right key's bit, so either side sets
// the flag: right Shift alone is 2, the mask is 3, and 2 & 3 is not zero.
KeyModifiers SdlKeys::modifiersOf(Uint16 sdlModifiers) {
    KeyModifiers modifiers;
    modifiers.shift = (sdlModifiers & KMOD_SHIFT) != 0;
    modifiers.ctrl = (sdlModifiers & KMOD_CTRL) != 0;
    modifiers.alt = (sdlModifiers & KMOD_ALT) != 0;
    modifiers.capsLock = (sdlModifiers & KMOD_CAPS) != 0;
    modifiers.numLock = (sdlModifiers & KMOD_NUM) != 0;
    return modifiers;
}

// KMOD_MODE is a bit outside KMOD_ALT, so AltGr reported this way does not by itself set `alt` in
// modifiersOf().
bool SdlKeys::isAltGr(Uint16 sdlModifiers) { return (sdlModifiers & KMOD_MODE) != 0; }

}  // namespace orvanth
