#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/OptionTable.h"

namespace orvanth {

// A settings file: the long options of a command line written once for
// every run, one a line,
//   scaling = integer
//   fullscreen = true
// as NAME = VALUE, NAME an option's long name without its "--", blanks
// around both ignored. A line whose first character other than a blank is
// "#" is a comment; "#" anywhere else is part of the value. A flag takes
// true (given) or false (not given, as when the line is not there). A
// path's leading "~" alone or before "/" is the home folder; nothing else
// is expanded.

// The text of a settings file read from `path`, or why it could not be.
struct SettingsFileText {
    bool missing = false;  // there is no such file (nor its folder)
    std::string text;
    std::string mistake;  // one line naming the file, or empty
};
SettingsFileText readSettingsFile(const std::string& path);

// Reads the text of a settings file against `options`, handing each
// setting to `take` in the file's order as the option itself, its name as
// written in the file ("scaling") and its value. Answers the first mistake
// as "FILE:LINE: what is wrong", FILE as `fileName` shown, or nothing.
// Besides whatever `take` answers, the mistakes of the file itself:
//   a setting is NAME = VALUE, not "LINE"   a line without "=" or a name
//   unknown setting "NAME"                  no such option, or one of the
//                                           command line's own
//   NAME needs true or false, not "VALUE"   a flag
//   NAME needs a value                      a value option with none
//   NAME is given twice                     any setting
//   NAME starts with ~, and HOME is not set a path, when `home` is empty
std::string readSettings(std::span<const OptionShape> options, std::string_view text,
                         std::string_view fileName, std::string_view home, const OptionTaker& take);

// The same into `settings` through a table of options.
template <typename Settings, std::size_t N>
std::string readSettings(const std::array<Option<Settings>, N>& options, Settings& settings,
                         std::string_view text, std::string_view fileName, std::string_view home) {
    std::array<OptionShape, N> shapes;
    for (std::size_t i = 0; i < N; ++i) {
        shapes[i] = options[i].shape;
    }
    return readSettings(shapes, text, fileName, home,
                        [&](std::size_t option, std::string_view name, std::string_view value) {
                            return options[option].take(settings, name, value);
                        });
}

// One setting as a settings file writes it: what it is, and its value or
// none.
struct ShownSetting {
    std::string_view name;  // "--scaling"
    std::string_view about;
    std::optional<std::string> value;
};

// The settings written as a file that readSettings reads back to the same:
// `heading` as a comment, then each setting's `about` as a comment and its
// line, "# NAME =" for one without a value. Or, in `mistake`, the first
// value that no line can hold (a line break in it, blanks at its ends, a
// leading ~ that reading would expand).
struct WrittenSettings {
    std::string text;
    std::string mistake;
};
WrittenSettings writeSettings(std::string_view heading, std::span<const ShownSetting> settings);

// The settings of a table of options, as `settings` holds them.
template <typename Settings, std::size_t N>
WrittenSettings writeSettings(std::string_view heading,
                              const std::array<Option<Settings>, N>& options,
                              const Settings& settings) {
    std::vector<ShownSetting> shown;
    for (const Option<Settings>& option : options) {
        if (option.show != nullptr && !option.shape.commandLineOnly) {
            shown.push_back({option.shape.name, option.about, option.show(settings)});
        }
    }
    return writeSettings(heading, shown);
}

}  // namespace orvanth
