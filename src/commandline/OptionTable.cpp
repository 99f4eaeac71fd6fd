/*
 * Reads a command line in one pass: each argument is split from its value, looked up in the table,
 * checked, and handed to the caller's callback. The first mistake ends the pass and is returned as
 * text, an empty string meaning success. By then the callback has already run for the options
 * before it.
 */
#include "commandline/OptionTable.h"

#include <optional>
#include <vector>

#include "text/ShownText.h"

namespace orvanth {

namespace {

// The index of the option named `name` (or so short-named), or the table's size.
std::size_t optionNamed(std::span<const OptionShape> options, std::string_view name) {
    std::size_t which = 0;
    // An empty short name is passed over; otherwise an empty argument would match the first option
    // that has none.
    while (which < options.size() && options[which].name != name &&
           (options[which].shortName.empty() || options[which].shortName != name)) {
        ++which;
    }
    return which;
}

}  // namespace

std::string readOptions(std::span<const OptionShape> options, int argc, const char* const* argv,
                        const OptionTaker& take) {
    std::vector<bool> given(options.size());
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Only arguments starting with two dashes are split, at the first equals sign: --out=a=b
        // gives --out and a=b, while -h=1 is looked up whole.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const std::size_t which = optionNamed(options, name);
        if (which == options.size()) {
            return argument.starts_with("-") ? "unknown option " + quotedText(argument)
                                             : "unexpected argument " + quotedText(argument);
        }
        const OptionShape& option = options[which];
        if (!option.takesValue && value) {
            return std::string(name) + " takes no value";
        }
        if (option.takesValue) {
            if (!value) {
                if (i + 1 >= argc) {
                    return std::string(name) + " needs a value";
                }
                // The next argument is taken whatever it looks like, so in "--scale --help" the
                // value is "--help".
                value = argv[++i];
            }
            if (value->empty()) {
                return std::string(name) + " needs a value";
            }
        }
        // Marked by table index, so the long and short names of one option count as the same.
        if (given[which]) {
            return std::string(name) + " is given twice";
        }
        given[which] = true;
        if (std::string mistake = take(which, name, value.value_or(std::string_view()));
            !mistake.empty()) {
            return mistake;
        }
        if (option.endsReading) {
            break;
        }
    }
    return {};
}

}  // namespace orvanth
