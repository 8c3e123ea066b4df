// velora: the desktop program that runs the Velora core end to end. Each command
// lives in its own file; CommandLine reads the arguments and runs one.

#include "CommandLine.h"

int main(int argc, char** argv) { return runCommandLine(argc, argv); }
