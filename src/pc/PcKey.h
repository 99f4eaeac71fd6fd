#pragma once

#include <cstdint>

namespace orvanth {

// The physical keys of the PC's keyboard (US layout), named by where they sit
// rather than by what they type. A host maps its own key events onto these;
// the numeric keypad keys are separate from the keys they resemble.
// clang-format off
enum class PcKey : std::uint8_t {
    // Letters
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // The digit row
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    // Punctuation
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Apostrophe, Grave, Backslash,
    Comma, Period, Slash,
    // Editing keys of the main block
    Enter, Escape, Backspace, Tab, Space,
    // The grey cursor block
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    // Function keys
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // The numeric keypad
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadEnter,
    // Pause, which with Ctrl is Break, and Num Lock, which with Ctrl is Pause
    Pause, NumLock,
    COUNT
};
// clang-format on

// The shift keys held, and the lock states, when a key is pressed.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

// What the BIOS keyboard interrupt stores for one key press: the character
// (0 for an extended key) and the key's scan code. 0 and 0 is Ctrl-Break.
struct BiosKeyCode {
    std::uint8_t ascii = 0;
    std::uint8_t scanCode = 0;

    friend bool operator==(const BiosKeyCode&, const BiosKeyCode&) = default;
};

}  // namespace orvanth
