#include "keyscript/KeyName.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "app/QuitKey.h"
#include "pc/KeyTranslator.h"
#include "pc/KeyboardReads.h"

namespace orvanth {

namespace {

struct NamedKey {
    std::string_view name;
    PcKey key;
};

// Keys with a name of their own; the function keys are read as F1..F12.
constexpr std::array NAMED_KEYS = {
    NamedKey{"Up", PcKey::Up},       NamedKey{"Down", PcKey::Down},
    NamedKey{"Left", PcKey::Left},   NamedKey{"Right", PcKey::Right},
    NamedKey{"Esc", PcKey::Escape},  NamedKey{"Enter", PcKey::Enter},
    NamedKey{"Space", PcKey::Space}, NamedKey{"Backspace", PcKey::Backspace},
    NamedKey{"Tab", PcKey::Tab},
};

constexpr int FUNCTION_KEY_COUNT = 12;
// The Pause key, which has no key word: it holds the program.
constexpr std::string_view PAUSE_NAME = "Pause";

// "0xNN", upper-case digits. Spelled out rather than printed, which would
// take the page's module a formatter of many kilobytes.
std::string hexByte(std::uint8_t byte) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    return {'0', 'x', DIGITS[byte >> 4], DIGITS[byte & 0xF]};
}

PcKey offsetKey(PcKey first, int offset) {
    return static_cast<PcKey>(static_cast<int>(first) + offset);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Takes `prefix` off the front of `text`, ignoring case; false if it is not there.
bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size() || !equalsIgnoringCase(text.substr(0, prefix.size()), prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// "F1".."F12" as the key.
std::optional<PcKey> functionKey(std::string_view text) {
    if (!takePrefix(text, "F") || text.empty() || text.size() > 2 || text[0] == '0') {
        return std::nullopt;
    }
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > FUNCTION_KEY_COUNT) {
        return std::nullopt;
    }
    return offsetKey(PcKey::F1, number - 1);
}

// The key word of the key that types this printable character on the US
// layout.
std::optional<BiosKeyCode> typedCharacter(std::uint8_t character) {
    const auto typing = KeyTranslator::keyTyping(character);
    return typing ? KeyTranslator::translate(typing->key, {.shift = typing->shift}) : std::nullopt;
}

// "0xNN" with one or two hexadecimal digits.
std::optional<std::uint8_t> rawByte(std::string_view text) {
    if (!takePrefix(text, "0x") || text.empty() || text.size() > 2) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<BiosKeyCode> rawKey(std::string_view text) {
    if (const auto comma = text.find(','); comma != std::string_view::npos) {
        const auto lead = rawByte(text.substr(0, comma));
        const auto scan = rawByte(text.substr(comma + 1));
        if (lead && *lead == 0 && scan) {
            return BiosKeyCode{0, *scan};
        }
        return std::nullopt;
    }
    if (const auto byte = rawByte(text)) {
        return BiosKeyCode{*byte, 0};
    }
    return std::nullopt;
}

// A name, with the one shift key it may carry: Alt with a function key,
// Ctrl with a letter.
std::optional<BiosKeyCode> namedKey(std::string_view text) {
    if (takePrefix(text, "Alt+")) {
        const auto key = functionKey(text);
        return key ? KeyTranslator::translate(*key, {.alt = true}) : std::nullopt;
    }
    if (takePrefix(text, "Ctrl+")) {
        const unsigned char letter =
            text.size() == 1
                ? static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(text[0])))
                : 0;
        if (letter < 'A' || letter > 'Z') {
            return std::nullopt;
        }
        return KeyTranslator::translate(offsetKey(PcKey::A, letter - 'A'), {.ctrl = true});
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (equalsIgnoringCase(text, named.name)) {
            return KeyTranslator::translate(named.key, {});
        }
    }
    if (const auto key = functionKey(text)) {
        return KeyTranslator::translate(*key, {});
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> parseKeyName(std::string_view text) {
    std::optional<BiosKeyCode> word;
    if (text.size() == 1) {
        const auto c = static_cast<unsigned char>(text[0]);
        word = c > ' ' && c < 0x7F ? typedCharacter(c) : std::nullopt;
    } else if (equalsIgnoringCase(text, PAUSE_NAME)) {
        return KeyTranslator::strokeOf(PcKey::Pause, {});
    } else {
        word = rawKey(text);
        word = word ? word : namedKey(text);
    }
    if (!word) {
        return std::nullopt;
    }
    return KeyStroke{*word};
}

std::string keyNameOf(KeyStroke stroke) {
    if (stroke.pause) {
        return std::string(PAUSE_NAME);
    }
    const BiosKeyCode key = stroke.word;
    if (isExtendedKey(key)) {
        return "0x00," + hexByte(key.scanCode);
    }
    if (key.ascii == ' ') {
        return "Space";
    }
    if (key.ascii > ' ' && key.ascii < 0x7F && key.ascii != '#') {
        return std::string(1, static_cast<char>(key.ascii));
    }
    return hexByte(key.ascii);
}

bool quitsProgram(KeyStroke key) { return !key.pause && isQuitKey(pollCharacter(key.word)); }

}  // namespace orvanth
