// velora: the desktop program that runs the Velora core end to end. Each command
// lives in its own file; CommandLine reads the arguments and runs one, from the
// commands library. A plain history listing runs here without it: it only
// reads the store, and would otherwise spend most of its time loading the
// libraries of the window and the music.

#include "CommandLibrary.h"
#include "HistoryCommand.h"

int main(int argc, char** argv)
{
    if (std::optional<HistoryOptions> history = plainHistoryArguments(argc, argv))
        return runPlainHistory(*history);
    return runCommandLibrary(argc, argv);
}
