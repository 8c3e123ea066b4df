#pragma once

// Where velora keeps the user's databases when --data is not given: the XDG data
// folder ($XDG_DATA_HOME/velora, else ~/.local/share/velora).

#include <string>

std::string defaultDataDirectory();
