#pragma once

// What every velora command reads the same way: the frame size, the data folder,
// numbers in their stated ranges, and the two errors a command ends with.
//
//   auto [width, height] = parseFrame(options.frame);      // throws OptionError
//   double at = parseNumber("--skip", text, 0, MaxWorkoutSeconds);
//   std::string folder = dataDirectoryOrDefault(options.data);

#include <stdexcept>
#include <string>
#include <utility>

// An argument the user must correct; what() is the line to show. It ends the
// command with exit code 2 and a pointer to the command's --help.
class OptionError : public std::invalid_argument {
public:
    explicit OptionError(const std::string& message)
        : std::invalid_argument(message)
    {
    }
};

// A command that could not do its work (exit code 1), or an input file it was
// given that cannot be used (exit code 2, without the --help line: the help
// does not mend a file). what() names the cause.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& message, int code = 1)
        : std::runtime_error(message)
        , m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};

// The longest any workout time a flag or script step names may be: a day.
inline constexpr double MaxWorkoutSeconds = 86400;

// `text` as a number from min to max; anything else (a word, nan, out of range)
// throws OptionError naming the flag and the range.
double parseNumber(const std::string& flag, const std::string& text, double min, double max);
// The same for a whole number, without wrap-around.
long long parseWhole(const std::string& flag, const std::string& text, long long min, long long max);
// Shown in messages: 86400, 0.5, 1e+10 as 10000000000.
std::string rangeNumber(double value);

// "WIDTHxHEIGHT" in pixels, each 200 to 4096.
std::pair<int, int> parseFrame(const std::string& text);
// The given folder, or the user's data folder (XDG_DATA_HOME/velora, else
// ~/.local/share/velora, else velora-data here). An empty name given with
// --data is refused where it is parsed, so empty here means not given.
std::string dataDirectoryOrDefault(const std::string& given);
