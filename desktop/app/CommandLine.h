#pragma once

// CommandLine: velora's one grammar. The general options (SessionOptions) may
// come before or after the command and mean the same; an option the command
// does not use is refused, never ignored. It runs the command and turns its end
// into the exit code:
//   0  done;
//   1  the work failed (the cause on stderr, "velora COMMAND: ...");
//   2  a usage error, with a did-you-mean for a misspelt command or option and
//      a last line "try 'velora COMMAND --help'".
// Output that cannot be written (stdout on a full disk) is a failure too.
//
// It lives in the commands library (libvelora_commands.so), which the velora
// program opens and enters through veloraCommandLine (CommandLibrary).

int runCommandLine(int argc, char** argv);
extern "C" int veloraCommandLine(int argc, char** argv);
