/*
 * Turns the written form of one key into its character and scan code. parseKeyName() tries the
 * forms in a fixed order, from a single character through names and prefixes to raw bytes, and the
 * order matters because some forms begin alike. Once a function key prefix, a six-character Ctrl
 * form or a comma is recognised, a bad remainder gives nothing instead of falling through to later
 * forms.
 */
#include "capture/ScriptKey.h"

#include <array>
#include <cctype>

namespace orvanth::capture {

namespace {

struct NamedKey {
    std::string_view name;
    ScriptKey key;
};

constexpr ScriptKey character(std::uint8_t ascii) { return {ascii, 0}; }
constexpr ScriptKey extended(std::uint8_t scanCode) { return {0, scanCode}; }

// Keys with a name of their own. Scan codes are those the BIOS reports for
// the extended keys; ordinary keys need only their character.
constexpr std::array NAMED_KEYS = {
    NamedKey{"Up", extended(72)},       NamedKey{"Down", extended(80)},
    NamedKey{"Left", extended(75)},     NamedKey{"Right", extended(77)},
    NamedKey{"Esc", character(27)},     NamedKey{"Enter", character(13)},
    NamedKey{"Space", character(' ')},  NamedKey{"Backspace", character(8)},
    NamedKey{"Tab", character(9)},      NamedKey{"F11", extended(133)},
    NamedKey{"F12", extended(134)},     NamedKey{"Alt+F11", extended(139)},
    NamedKey{"Alt+F12", extended(140)},
};

constexpr std::uint8_t F1_SCAN_CODE = 59;       // F1..F10 are 59..68
constexpr std::uint8_t ALT_F1_SCAN_CODE = 104;  // Alt+F1..Alt+F10 are 104..113

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // The casts matter: std::tolower is undefined for a negative char other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// "1".."10" as a number, for F1..F10.
std::optional<int> functionKeyNumber(std::string_view digits) {
    // Digits must match exactly, so "0", "01" and "11" give nothing.
    if (digits == "10") {
        return 10;
    }
    if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') {
        return digits[0] - '0';
    }
    return std::nullopt;
}

// "0xNN" with one or two hexadecimal digits.
std::optional<std::uint8_t> rawByte(std::string_view text) {
    // At most two digits get through, so the value stays within 255 and the final cast loses
    // nothing.
    if (!startsWithIgnoringCase(text, "0x") || text.size() < 3 || text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text.substr(2)) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        // For "0x3B": 3, then 3 * 16 + 11 = 59.
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<ScriptKey> parseKeyName(std::string_view text) {
    // Comes first so that "F" is the letter and not a function key without its number. A blank, a
    // control character or a byte from 0x7F up gives nothing.
    if (text.size() == 1) {
        const auto c = static_cast<unsigned char>(text[0]);
        if (c > ' ' && c < 0x7F) {
            return character(c);
        }
        return std::nullopt;
    }
    // Must precede the prefix checks: functionKeyNumber() stops at 10, so "F11" and "Alt+F12"
    // would be refused there.
    for (const NamedKey& named : NAMED_KEYS) {
        if (equalsIgnoringCase(text, named.name)) {
            return named.key;
        }
    }
    if (startsWithIgnoringCase(text, "Alt+F")) {
        if (auto n = functionKeyNumber(text.substr(5))) {
            // Alt+F4 gives 104 + 4 - 1 = 107.
            return extended(static_cast<std::uint8_t>(ALT_F1_SCAN_CODE + *n - 1));
        }
        return std::nullopt;
    }
    if (startsWithIgnoringCase(text, "F")) {
        if (auto n = functionKeyNumber(text.substr(1))) {
            return extended(static_cast<std::uint8_t>(F1_SCAN_CODE + *n - 1));
        }
        return std::nullopt;
    }
    if (startsWithIgnoringCase(text, "Ctrl+") && text.size() == 6) {
        // Upper case first, so "Ctrl+x" and "Ctrl+X" both give 88 - 65 + 1 = 24.
        const auto letter =
            static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(text[5])));
        if (letter >= 'A' && letter <= 'Z') {
            return character(static_cast<std::uint8_t>(letter - 'A' + 1));
        }
        return std::nullopt;
    }
    if (const auto comma = text.find(','); comma != std::string_view::npos) {
        // The first byte must be 0, the mark of an extended key: "0x00,0x3B" gives scan code 59,
        // the same key as "F1".
        const auto lead = rawByte(text.substr(0, comma));
        const auto scan = rawByte(text.substr(comma + 1));
        if (lead && *lead == 0 && scan) {
            return extended(*scan);
        }
        return std::nullopt;
    }
    // "0x00" is accepted and gives character 0 with scan code 0, which isExtended() does not count
    // as extended.
    if (auto byte = rawByte(text)) {
        return character(*byte);
    }
    return std::nullopt;
}

}  // namespace orvanth::capture
