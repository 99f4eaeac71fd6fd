/*
 * Reads a user's decimal number digit by digit within a given range, and words the message for a
 * text that fails.
 */
#include "text/WholeNumber.h"

#include <algorithm>

#include "text/ShownText.h"

namespace orvanth {

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> readWholeNumber(std::string_view text, WholeNumberRange range) {
    // This turns away the empty text too, and leaves each digit below between 0 and 9.
    if (!isDigits(text)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        // With a top of 16, "17" reaches value 1 and digit 7: 10 is more than 16 - 7 = 9, so it is
        // refused; "16" passes, 10 being no more than 10.
        const int digit = c - '0';
        // Past the range's top the number only grows: stop there, before
        // it could overflow.
        if (value > range.most / 10 || value * 10 > range.most - digit) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    // The bottom can be judged only once all digits are in.
    if (value < range.least) {
        return std::nullopt;
    }
    return value;
}

std::string wholeNumberMistake(std::string_view what, std::string_view text,
                               WholeNumberRange range) {
    return std::string(what) + " needs a whole number from " + std::to_string(range.least) +
           " to " + std::to_string(range.most) + ", not " + quotedText(text);
}

}  // namespace orvanth
