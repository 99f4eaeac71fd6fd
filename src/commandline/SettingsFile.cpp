/*
 * Reads settings files and writes them in the same form. Reading has two steps: the file is loaded
 * whole, then its text is cut into lines, and each setting is looked up among the options and
 * handed to a callback. Writing refuses a value that would not survive being read back. Mistakes
 * are returned as text, empty when there is none.
 */
#include "commandline/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "text/FileCalls.h"
#include "text/ShownText.h"

namespace orvanth {

namespace {

// The carriage return counts as a blank, so lines ending in CR LF read the same as those ending in
// LF.
constexpr std::string_view BLANKS = " \t\r";

// The result is a view into `text` and is valid only as long as the characters behind it.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// A path whose "~" reading would turn into the home folder.
bool startsAtHome(std::string_view value) { return value == "~" || value.starts_with("~/"); }

// What is wrong with one line, or nothing; `take` given the setting.
std::string readLine(std::span<const OptionShape> options, std::string_view line,
                     std::string_view home, std::vector<bool>& given, const OptionTaker& take) {
    // The first equals sign divides the line, so a value may hold more of them: "a = b=c" gives a
    // and b=c.
    const std::size_t equals = line.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, equals));
    // The name is empty both for a line without an equals sign and for one like "= 2". Past this
    // test `equals` is a real position.
    if (name.empty()) {
        return "a setting is NAME = VALUE, not " + quotedText(line);
    }
    std::string value(trimmed(line.substr(equals + 1)));
    std::size_t which = 0;
    // The test for "--" comes before substr(2), which would throw on a name shorter than two
    // characters.
    while (which < options.size() &&
           (options[which].commandLineOnly || !options[which].name.starts_with("--") ||
            options[which].name.substr(2) != name)) {
        ++which;
    }
    if (which == options.size()) {
        return "unknown setting " + quotedText(name);
    }
    const OptionShape& option = options[which];
    bool flagGiven = true;
    if (!option.takesValue) {
        if (value != "true" && value != "false") {
            return std::string(name) + " needs true or false, not " + quotedText(value);
        }
        flagGiven = value == "true";
        // A flag reaches `take` with an empty value, just as it does from the command line.
        value.clear();
    } else if (value.empty()) {
        return std::string(name) + " needs a value";
    }
    // A flag set to false is marked too, so "fullscreen = false" followed by "fullscreen = true"
    // is a mistake.
    if (given[which]) {
        return std::string(name) + " is given twice";
    }
    given[which] = true;
    if (option.takesPath && startsAtHome(value)) {
        if (home.empty()) {
            return std::string(name) + " starts with ~, and HOME is not set";
        }
        // Only the ~ itself is replaced: with /home/me as home, ~/shots becomes /home/me/shots.
        value.replace(0, 1, home);
    }
    return flagGiven ? take(which, name, value) : std::string();
}

}  // namespace

SettingsFileText readSettingsFile(const std::string& path) {
    SettingsFileText read;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(path, "rb"), std::fclose);
    if (!file) {
        // ENOTDIR means that a part of the path is not a folder, which counts as a missing file
        // too.
        read.missing = errno == ENOENT || errno == ENOTDIR;
        read.mistake =
            "cannot read the settings file " + shownPath(path) + ": " + std::strerror(errno);
        return read;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        read.text.append(buffer, got);
    }
    // fread answers 0 at the end of the file and on an error alike; ferror tells them apart, and a
    // partly read text is dropped.
    if (std::ferror(file.get())) {
        read.mistake =
            "cannot read the settings file " + shownPath(path) + ": " + std::strerror(errno);
        read.text.clear();
    }
    return read;
}

std::string readSettings(std::span<const OptionShape> options, std::string_view text,
                         std::string_view fileName, std::string_view home,
                         const OptionTaker& take) {
    std::vector<bool> given(options.size());
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so the number matches the line an
        // editor shows.
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // The last line may lack a line break: substr(0, npos) has then taken the whole rest, and
        // the empty text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        if (std::string mistake = readLine(options, line, home, given, take); !mistake.empty()) {
            return shownPath(fileName) + ":" + std::to_string(lineNumber) + ": " + mistake;
        }
    }
    return {};
}

WrittenSettings writeSettings(std::string_view heading, std::span<const ShownSetting> settings) {
    WrittenSettings written;
    written.text = "# " + std::string(heading) + "\n";
    for (const ShownSetting& setting : settings) {
        const std::string_view name = setting.name.substr(2);
        written.text += "\n# " + std::string(setting.about) + "\n";
        // Written as a comment, so that reading the file back leaves the setting not given.
        if (!setting.value) {
            written.text += "# " + std::string(name) + " =\n";
            continue;
        }
        const std::string& value = *setting.value;
        // A leading ~ is refused for every setting, path or not, because ShownSetting does not
        // tell which it is.
        if (value.find_first_of("\n\r") != std::string::npos || trimmed(value) != value ||
            startsAtHome(value)) {
            written.mistake = "the " + std::string(name) + " " + quotedText(value) +
                              " cannot be written as a line of a settings file";
            written.text.clear();
            return written;
        }
        written.text += std::string(name) + " = " + value + "\n";
    }
    return written;
}

}  // namespace orvanth
