#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvanth {

// One option of a program's command line. An option that takes a value has
// it in the next argument or after an equals sign (--scale 2, --scale=2);
// any other is a flag alone. An option that ends the reading (--help,
// --version) leaves whatever follows it unread. In a settings file the
// option is a line NAME = VALUE (SettingsFile.h), unless it is one of the
// command line's own (--help, --config); there a path's leading ~ is the
// home folder, as the shell would have made it on the command line.
struct OptionShape {
    std::string_view name = {};       // "--scale"
    std::string_view shortName = {};  // "-h", or empty
    bool takesValue = false;
    bool endsReading = false;
    bool takesPath = false;        // its value a file or folder name
    bool commandLineOnly = false;  // never a setting of a settings file
};

// Hands one option met on the command line to the program: its index in the
// table, its name as given and its value (empty for a flag). Answers what
// is wrong with the value, in one line, or nothing.
using OptionTaker =
    std::function<std::string(std::size_t option, std::string_view name, std::string_view value)>;

// Reads argv[1] onwards against `options`, handing each option met to
// `take` in the order given, and answers the first mistake in one line, or
// nothing when there is none. The mistakes of the command line itself:
//   NAME takes no value        a flag given as NAME=VALUE
//   NAME needs a value         a value option last, or with an empty value
//   NAME is given twice        any option, flag or not
//   unknown option "ARG"       an argument that starts with "-"
//   unexpected argument "ARG"  any other; both quoted as the user typed them
// and whatever `take` answers. Nothing after the first mistake is read.
std::string readOptions(std::span<const OptionShape> options, int argc, const char* const* argv,
                        const OptionTaker& take);

// An option of a table kept with the settings it fills: `take` sets them
// from the value and answers as an OptionTaker does. A setting of a
// settings file also has `show`, its value as the file writes it (nothing
// for a value not set, "true" or "false" for a flag), and `about`, what it
// is in one line for the file's comment.
template <typename Settings>
struct Option {
    OptionShape shape;
    std::string (*take)(Settings& settings, std::string_view name, std::string_view value);
    std::optional<std::string> (*show)(const Settings& settings) = nullptr;
    std::string_view about = {};
};

// The command line read into `settings` through a table of such options.
template <typename Settings, std::size_t N>
std::string readOptions(const std::array<Option<Settings>, N>& options, Settings& settings,
                        int argc, const char* const* argv) {
    std::array<OptionShape, N> shapes;
    for (std::size_t i = 0; i < N; ++i) {
        shapes[i] = options[i].shape;
    }
    return readOptions(shapes, argc, argv,
                       [&](std::size_t option, std::string_view name, std::string_view value) {
                           return options[option].take(settings, name, value);
                       });
}

}  // namespace orvanth
