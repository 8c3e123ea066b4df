/*
 * Picks the data folder from the environment, treating an empty variable as unset, with a relative
 * folder last.
 */
#include "DataDirectory.h"

#include <cstdlib>

std::string defaultDataDirectory()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/velora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/velora";
    return "velora-data";
}
