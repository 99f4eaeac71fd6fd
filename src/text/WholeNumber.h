#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvanth {

// The range a whole number that a user writes in an option or a script
// must lie in, both ends included (0 <= least <= most).
struct WholeNumberRange {
    int least;
    int most;
};

// Whether `text` is decimal digits alone, at least one: the form of a whole
// number, in its range or not. No sign, space, point or exponent.
bool isDigits(std::string_view text);

// The number `text` holds, or nothing when it is not digits alone or lies
// outside the range. Leading zeros count for nothing; however many digits
// there are, the reading never overflows.
std::optional<int> readWholeNumber(std::string_view text, WholeNumberRange range);

// The one wording of a text that is no such number, said of `what` (an
// option, a part of a script line), whatever was wrong with it:
//   --scale needs a whole number from 1 to 16, not "17"
std::string wholeNumberMistake(std::string_view what, std::string_view text,
                               WholeNumberRange range);

}  // namespace orvanth
