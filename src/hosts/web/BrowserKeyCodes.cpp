/*
 * Turns the browser's names for physical keys into PC keys by way of one constant table. Both
 * functions read that same table: one hands it out whole, the other searches it for a single name.
 * A new row therefore reaches both at once, and nothing here changes while the program runs.
 */
#include "hosts/web/BrowserKeyCodes.h"

namespace orvanth {

namespace {

// clang-format off
constexpr BrowserKeyCode BROWSER_KEY_CODES[] = {
    {"KeyA", PcKey::A}, {"KeyB", PcKey::B}, {"KeyC", PcKey::C}, {"KeyD", PcKey::D},
    {"KeyE", PcKey::E}, {"KeyF", PcKey::F}, {"KeyG", PcKey::G}, {"KeyH", PcKey::H},
    {"KeyI", PcKey::I}, {"KeyJ", PcKey::J}, {"KeyK", PcKey::K}, {"KeyL", PcKey::L},
    {"KeyM", PcKey::M}, {"KeyN", PcKey::N}, {"KeyO", PcKey::O}, {"KeyP", PcKey::P},
    {"KeyQ", PcKey::Q}, {"KeyR", PcKey::R}, {"KeyS", PcKey::S}, {"KeyT", PcKey::T},
    {"KeyU", PcKey::U}, {"KeyV", PcKey::V}, {"KeyW", PcKey::W}, {"KeyX", PcKey::X},
    {"KeyY", PcKey::Y}, {"KeyZ", PcKey::Z},

    {"Digit1", PcKey::Digit1}, {"Digit2", PcKey::Digit2}, {"Digit3", PcKey::Digit3},
    {"Digit4", PcKey::Digit4}, {"Digit5", PcKey::Digit5}, {"Digit6", PcKey::Digit6},
    {"Digit7", PcKey::Digit7}, {"Digit8", PcKey::Digit8}, {"Digit9", PcKey::Digit9},
    {"Digit0", PcKey::Digit0},

    {"Minus", PcKey::Minus}, {"Equal", PcKey::Equals},
    {"BracketLeft", PcKey::LeftBracket}, {"BracketRight", PcKey::RightBracket},
    {"Semicolon", PcKey::Semicolon}, {"Quote", PcKey::Apostrophe},
    {"Backquote", PcKey::Grave}, {"Backslash", PcKey::Backslash},
    {"Comma", PcKey::Comma}, {"Period", PcKey::Period}, {"Slash", PcKey::Slash},

    {"Enter", PcKey::Enter}, {"Escape", PcKey::Escape}, {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab}, {"Space", PcKey::Space},

    {"ArrowUp", PcKey::Up}, {"ArrowDown", PcKey::Down},
    {"ArrowLeft", PcKey::Left}, {"ArrowRight", PcKey::Right},
    {"Home", PcKey::Home}, {"End", PcKey::End},
    {"PageUp", PcKey::PageUp}, {"PageDown", PcKey::PageDown},
    {"Insert", PcKey::Insert}, {"Delete", PcKey::Delete},

    {"F1", PcKey::F1}, {"F2", PcKey::F2}, {"F3", PcKey::F3}, {"F4", PcKey::F4},
    {"F5", PcKey::F5}, {"F6", PcKey::F6}, {"F7", PcKey::F7}, {"F8", PcKey::F8},
    {"F9", PcKey::F9}, {"F10", PcKey::F10}, {"F11", PcKey::F11}, {"F12", PcKey::F12},

    {"Numpad0", PcKey::Keypad0}, {"Numpad1", PcKey::Keypad1}, {"Numpad2", PcKey::Keypad2},
    {"Numpad3", PcKey::Keypad3}, {"Numpad4", PcKey::Keypad4}, {"Numpad5", PcKey::Keypad5},
    {"Numpad6", PcKey::Keypad6}, {"Numpad7", PcKey::Keypad7}, {"Numpad8", PcKey::Keypad8},
    {"Numpad9", PcKey::Keypad9},
    {"NumpadDecimal", PcKey::KeypadPeriod}, {"NumpadAdd", PcKey::KeypadPlus},
    {"NumpadSubtract", PcKey::KeypadMinus}, {"NumpadMultiply", PcKey::KeypadMultiply},
    {"NumpadDivide", PcKey::KeypadDivide}, {"NumpadEnter", PcKey::KeypadEnter},

    {"Pause", PcKey::Pause},
    {"NumLock", PcKey::NumLock},
};
// clang-format on

}  // namespace

// The span views the table itself, with no copy made. The table and the literals its names point
// to last as long as the program, so a caller may keep the span.
std::span<const BrowserKeyCode> browserKeyCodes() { return BROWSER_KEY_CODES; }

// Walks the table from the top and stops at the first equal name, so if a name were listed twice
// the earlier row would win. "Numpad7" gives Keypad7 and "Digit7" gives Digit7, which keeps the
// two sevens apart.
std::optional<PcKey> pcKeyForCode(std::string_view code) {
    for (const BrowserKeyCode& entry : BROWSER_KEY_CODES) {
        // Whole names are compared, case included: neither "keya" nor "Key" finds the row "KeyA".
        if (entry.code == code) {
            return entry.key;
        }
    }
    // An unlisted name such as "ShiftLeft", or an empty one, ends here. strokeFor still passes the
    // press on to the key policy, with no key but with what was typed.
    return std::nullopt;
}

}  // namespace orvanth
