#pragma once

// CommandLibrary: the velora program itself is small; its commands, with the
// window, drawing, GPS and music they use, are the commands library
// (lib/libvelora_commands.so beside bin/, in the build folder and installed
// alike), opened when a command needs it. Loading it means loading some seventy
// shared libraries, which a history listing would wait for and never use.
//
//   int main(int argc, char** argv) { return runCommandLibrary(argc, argv); }

// The library's command line on these arguments; 1 with a line on stderr when the
// library cannot be opened.
int runCommandLibrary(int argc, char** argv);
