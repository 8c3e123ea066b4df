/*
 * Runs a program with fork and execv, its output going to two files in a directory of its own, and
 * reads those files back. The constructor makes the directory, start() forks, wait() reaps the
 * child and collects the result, and the destructor clears up. They share m_pid, which is positive
 * only while there is a child to signal or reap.
 */
#include "ChildProgram.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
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

ChildProgram::ChildProgram(std::string program, std::vector<std::string> args)
    : m_program(std::move(program))
    , m_args(std::move(args))
{
    static int serial = 0;
    // The process id keeps test programs running side by side apart, and the serial keeps objects
    // within one of them apart.
    m_dir = (std::filesystem::temp_directory_path()
             / ("velora-child-" + std::to_string(getpid()) + "-" + std::to_string(++serial)))
                .string();
    std::filesystem::create_directories(m_dir);
}

ChildProgram::~ChildProgram()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        // Reaping leaves no zombie behind, and SIGKILL can't be caught, so the wait ends.
        waitpid(m_pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

ProgramResult ChildProgram::run(const std::string& program, const std::vector<std::string>& args)
{
    ChildProgram child(program, args);
    child.start();
    return child.wait();
}

void ChildProgram::start()
{
    std::string out = m_dir + "/out", err = m_dir + "/err";
    std::vector<char*> argv;
    argv.push_back(m_program.data());
    for (auto& arg : m_args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            _exit(126);
        execv(m_program.c_str(), argv.data());
        // _exit skips the exit handlers and buffers copied from the test. A failed redirect ends
        // with 126, a failed execv with 127.
        _exit(127);
    }
}

void ChildProgram::kill(int signal)
{
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

ProgramResult ChildProgram::wait()
{
    ProgramResult result;
    int status = 0;
    if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid) {
        // An exit with 3 gives code 3 and signal 0; a death by SIGKILL gives code -1 and signal 9.
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    // Once reaped, the pid may be given to another process, so kill() and the destructor must not
    // use it again.
    m_pid = -1;
    result.out = slurp(m_dir + "/out");
    result.err = slurp(m_dir + "/err");
    return result;
}

std::string ChildProgram::outputSoFar() const { return slurp(m_dir + "/out"); }

} // namespace testsupport
