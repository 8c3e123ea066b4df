/*
 * Runs a program to its end and returns its exit code and both outputs. The forked child redirects
 * its streams to files in a fresh directory and calls execv, while the parent waits, reads the
 * files and then deletes them.
 */
#include "ProgramRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args)
{
    // Files, not pipes: a chatty program cannot fill a pipe and stall while we wait.
    char pattern[] = "/tmp/velora-program-XXXXXX";
    ProgramResult result;
    // mkdtemp fills in the X characters in place, so pattern holds the real directory name
    // afterwards.
    if (!mkdtemp(pattern)) {
        result.err = "no temporary folder for the program's output";
        return result;
    }
    std::string dir = pattern;
    std::string out = dir + "/out", err = dir + "/err";
    // Otherwise the child would inherit unflushed text and could write it a second time.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // With /dev/null as input, a program that reads gets end of file at once and can't wait on
        // the test's terminal.
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr) ||
            !std::freopen("/dev/null", "r", stdin))
            _exit(126);
        // execv wants writable char pointers, so the child makes its own copies, which last until
        // the new program replaces it.
        std::vector<std::string> copy = args;
        std::string name = program;
        std::vector<char*> argv{name.data()};
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    // A failed fork also ends as -1, with both outputs empty.
    result.code = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(out);
    result.err = slurp(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    // rmdir removes only an empty directory, so both files go first.
    rmdir(dir.c_str());
    return result;
}

} // namespace testsupport
