/*
 * Turns the text of a velora script into a list of ScriptLine records, or throws OptionError at
 * the first line that does not fit. Control runs from readScriptFile, which opens, checks and
 * loads the file, to readScript, which cuts each line into a step name and the rest and looks the
 * name up in one table. The parser stored there fills the line's numbers or text. On failure it
 * returns false with half a message, and readScript puts the file, line number and step name
 * before it and the usage after it.
 */
#include "ScriptReader.h"

#include "DesktopOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Screen points: the largest frame is 4096 pixels; a drag may start or end off it.
constexpr double MaxPoint = 100000;

// Both bounds are allowed values. A min of exactly 0 also selects the "cannot be negative"
// message.
struct Range {
    double min, max;
    const char* what; // for the message: "seconds", "a point"
};

constexpr Range Point{-MaxPoint, MaxPoint, "a point"};
// A wait runs the app frame by frame: a day of frames is still quick headless.
constexpr Range Seconds{0, MaxWorkoutSeconds, "seconds"};

// Exactly one number for each range.
ScriptForm::Parser numbers(std::vector<Range> ranges)
{
    // The ranges are captured by copy, because the parser lives on in the table after the argument
    // is gone. Values are pushed as they pass; if a later one fails, readScript throws and the
    // half-filled line goes with it.
    return [ranges](const std::vector<std::string>& words, const std::string&, ScriptLine& line, std::string& error) {
        const size_t count = ranges.size();
        if (words.size() != count) {
            error = "takes " + std::to_string(count) + " number" + (count == 1 ? "" : "s");
            return false;
        }
        for (size_t i = 0; i < words.size(); ++i) {
            const Range& range = ranges[i];
            char* end = nullptr;
            // strtod sets errno but does not clear it, so an old ERANGE would refuse a good
            // number.
            errno = 0;
            const double value = std::strtod(words[i].c_str(), &end);
            // The whole word must be used up: "12px" stops at the p and is refused. NaN needs its
            // own test, since it compares false with both bounds; "inf" does parse and is left to
            // the range check.
            if (end == words[i].c_str() || *end || std::isnan(value)) {
                error = "\"" + words[i] + "\" is not a number";
                return false;
            }
            if (range.min == 0 && value < 0) {
                error = "\"" + words[i] + "\": " + range.what + " cannot be negative";
                return false;
            }
            if (errno == ERANGE || value < range.min || value > range.max) {
                error = "\"" + words[i] + "\": " + range.what + " from " + rangeNumber(range.min) + " to "
                        + rangeNumber(range.max);
                return false;
            }
            line.numbers.push_back(value);
        }
        return true;
    };
}

// The rest of the line, which may not be empty.
ScriptForm::Parser text(const char* what)
{
    return [what](const std::vector<std::string>&, const std::string& rest, ScriptLine& line, std::string& error) {
        if (rest.empty()) {
            error = std::string("takes ") + what;
            return false;
        }
        line.text = rest;
        return true;
    };
}

// One word, yes or no.
ScriptForm::Parser yesOrNo()
{
    return [](const std::vector<std::string>& words, const std::string&, ScriptLine& line, std::string& error) {
        if (words.size() != 1 || (words[0] != "yes" && words[0] != "no")) {
            error = "takes yes or no";
            return false;
        }
        line.text = words[0];
        return true;
    };
}

std::string trimmed(const std::string& s)
{
    // The \r is cut too, so lines ending in CR LF read the same: in "  tap 1 2\r" the first kept
    // character is at 2 and the last at 8, which gives 8 - 2 + 1 = 7 characters, "tap 1 2".
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

const std::vector<ScriptForm>& scriptForms()
{
    // Built once at the first call and not changed later, so the pointers findScriptForm returns
    // stay valid.
    static const std::vector<ScriptForm> forms = {
        {"tap", "tap X Y", numbers({Point, Point})},
        {"drag", "drag X1 Y1 X2 Y2 SECONDS", numbers({Point, Point, Point, Point, Seconds})},
        {"wait", "wait SECONDS", numbers({Seconds})},
        {"shot", "shot NAME", text("a picture name")},
        {"expect", "expect TEXT", text("the text a label shows")},
        {"background", "background SECONDS", numbers({Seconds})},
        {"confirm", "confirm yes|no", yesOrNo()},
        {"type", "type TEXT", text("the text to type")},
    };
    return forms;
}

const ScriptForm* findScriptForm(const std::string& name)
{
    for (const ScriptForm& form : scriptForms())
        if (name == form.name)
            return &form;
    return nullptr;
}

std::string scriptUsages()
{
    std::string usages;
    for (const ScriptForm& form : scriptForms())
        usages += (usages.empty() ? "" : ", ") + std::string(form.usage);
    return usages;
}

std::vector<ScriptLine> readScript(const std::string& file, const std::string& text)
{
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so the number matches the one an
        // editor shows.
        ++number;
        const std::string where = file + ":" + std::to_string(number) + ": ";
        // A NUL would cut the line short wherever it is handed on as C text.
        if (raw.find('\0') != std::string::npos)
            throw OptionError(where + "a NUL byte: a script is text");
        const std::string content = trimmed(raw);
        // A # opens a comment only at the start of a line; in "tap 1 2 # x" it is one of four
        // words, and tap refuses them.
        if (content.empty() || content[0] == '#')
            continue;
        const size_t space = content.find_first_of(" \t");
        const std::string name = content.substr(0, space);
        // A name alone, such as "wait", has no space: it is taken whole, and the empty rest is
        // left for the parser to refuse.
        const std::string rest = space == std::string::npos ? "" : trimmed(content.substr(space));
        const ScriptForm* form = findScriptForm(name);
        if (!form)
            throw OptionError(where + "unknown step \"" + name + "\" (the steps: " + scriptUsages() + ")");
        std::vector<std::string> words;
        std::istringstream split(rest);
        for (std::string word; split >> word;)
            words.push_back(word);
        ScriptLine line;
        line.number = number;
        line.step = name;
        std::string error;
        if (!form->parse(words, rest, line, error))
            throw OptionError(where + name + " " + error + ": write " + form->usage);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ScriptLine> readScriptFile(const std::string& file)
{
    // Opened without blocking, so a FIFO or a device is refused rather than waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw OptionError(file + ": cannot read the script (" + std::strerror(errno) + ")");
    struct stat info { };
    // fstat looks at the open descriptor, so the checks and the reading concern the same file. A
    // directory can be opened for reading but fails S_ISREG.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw OptionError(file + ": cannot read the script (not a regular file)");
    }
    if (static_cast<unsigned long long>(info.st_size) > MaxScriptBytes) {
        ::close(fd);
        throw OptionError(file + ": the script is larger than " + std::to_string(MaxScriptBytes) + " bytes");
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, since close may change errno before the message is made.
            const int error = errno;
            ::close(fd);
            throw OptionError(file + ": cannot read the script (" + std::strerror(error) + ")");
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > MaxScriptBytes) {
            ::close(fd);
            throw OptionError(file + ": the script is larger than " + std::to_string(MaxScriptBytes) + " bytes");
        }
    }
    ::close(fd);
    return readScript(file, text);
}
