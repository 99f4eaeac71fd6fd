#pragma once

#include <string>
#include <string_view>

#include "commandline/SettingsFile.h"
#include "hosts/terminal/TerminalOptions.h"
#include "hosts/window/WindowSettings.h"

namespace orvanth {

// What orvanth's command line asks for: the host to run in and what each
// host is asked for.
struct OrvanthOptions {
    bool help = false;
    bool version = false;
    bool printConfig = false;  // write the settings and exit
    std::string configPath;    // the settings file asked for, or empty
    bool noConfig = false;     // no settings file
    bool terminal = false;     // in the terminal, not in a window
    // The first option given that only the window has (--scale, --record, ...),
    // or empty: with one, orvanth never runs in the terminal instead.
    std::string windowOption;
    WindowSettings window;
    TerminalOptions terminalOptions;
};

// The command line read, or the one line that says what is wrong with it.
struct ParsedOrvanthOptions {
    OrvanthOptions options;
    std::string error;  // empty when the command line is good
};

// Where the settings file is when --config names none, and the home folder
// that a leading ~ of its paths stands for; either may be empty.
struct SettingsPlace {
    std::string file;
    std::string home;
};

// The settings file in the user's config folder (UserConfigFolder.h) of
// XDG_CONFIG_HOME and HOME as given, either null when not set: its
// orvanth/orvanth.conf, or none (empty) without the folder.
std::string orvanthSettingsPath(const char* configHome, const char* home);

// Reads the command line (argv[0] is the program's name) over the settings
// file: --config's, else place.file unless --no-config, which need not be
// there. An unknown option, a missing or bad value, an option given twice
// and an option of the window with --terminal are errors, and so are a
// wrong line of the file, said with the file's name and the line's number,
// and a --config file that cannot be read; after --help or --version
// nothing else is checked, nor any file read.
ParsedOrvanthOptions parseOrvanthOptions(int argc, const char* const* argv,
                                         const SettingsPlace& place = {});

// The settings as --print-config writes them, or the one line that says
// which value cannot be written.
WrittenSettings orvanthSettingsText(const OrvanthOptions& options);

// The text of --help.
std::string_view orvanthHelpText();

}  // namespace orvanth
