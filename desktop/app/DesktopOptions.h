#pragma once

// What every velora command reads the same way: the frame size, the data folder,
// and the one error a bad option is reported with (one line, exit code 2).
//
//   auto [width, height] = parseFrame(options.frame);      // throws OptionError
//   std::string folder = dataDirectoryOrDefault(options.data);

#include <stdexcept>
#include <string>
#include <utility>

// A flag or argument the user must correct; what() is the line to show.
class OptionError : public std::invalid_argument {
public:
    explicit OptionError(const std::string& message) : std::invalid_argument(message) {}
};

// "WIDTHxHEIGHT" in pixels, each 200 to 4096.
std::pair<int, int> parseFrame(const std::string& text);
// The given folder, or the user's data folder (XDG_DATA_HOME/velora, else
// ~/.local/share/velora, else velora-data here).
std::string dataDirectoryOrDefault(const std::string& given);
