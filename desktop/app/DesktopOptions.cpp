/*
 * Parses the frame size and picks the data folder; the folder is only named here, not created or
 * checked.
 */
#include "DesktopOptions.h"

#include <cstdio>
#include <cstdlib>

std::pair<int, int> parseFrame(const std::string& text)
{
    int width = 0, height = 0;
    // Catches text after the height: "480x800" fills two fields and passes, "480x800p" fills three
    // and is refused.
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 200 || height < 200
        || width > 4096 || height > 4096)
        throw OptionError("--frame " + text + ": give the frame in pixels as WIDTHxHEIGHT, e.g. 480x800");
    return {width, height};
}

std::string dataDirectoryOrDefault(const std::string& given)
{
    if (!given.empty())
        return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/velora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/velora";
    return "velora-data";
}
