/*
 * Runs a program through posix_spawn and hands back its exit code and output. Two temporary files
 * are created first, the spawn actions open them as the child's stdout and stderr, and after the
 * wait they are read and deleted.
 */
#include "ProgramRunner.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

// POSIX leaves it to the program to declare this variable; passing it on gives the child the
// test's environment.
extern char** environ;

namespace testsupport {

namespace {

std::string readAndRemove(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    return text;
}

std::string tempFile(const char* tag)
{
    std::string pattern = "/tmp/velora-run-" + std::string(tag) + "-XXXXXX";
    // mkstemp creates the file and writes its final name into pattern. The descriptor isn't
    // needed, as the child opens the file by path.
    int fd = mkstemp(pattern.data());
    if (fd >= 0)
        close(fd);
    return pattern;
}

} // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args)
{
    const std::string outPath = tempFile("out"), errPath = tempFile("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // There is no O_CREAT because the file already exists, so the mode of 0 has no effect.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
    std::vector<char*> argv;
    // The casts only satisfy the parameter type: posix_spawn doesn't change the strings, and they
    // outlive the call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    ProgramResult result;
    pid_t pid = 0;
    // posix_spawn returns 0 or an error number, never -1. After a failure there is no child to
    // wait for, and the code stays -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.code = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = readAndRemove(outPath);
    result.err = readAndRemove(errPath);
    return result;
}

} // namespace testsupport
