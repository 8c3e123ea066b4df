#pragma once

// A program run by a test without a shell: its arguments as given, stdout and
// stderr collected, the exit code or the signal that ended it. start() leaves it
// running so a test can kill it mid-way.
//
//   auto result = testsupport::ChildProgram::run(VELORA_PROGRAM, {"export", "--all"});
//   EXPECT_EQ(result.code, 0) << result.err;

#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct ProgramResult {
    int code = -1; // the exit code; -1 when a signal ended it
    int signal = 0; // the signal that ended it, else 0
    std::string out, err;
};

class ChildProgram {
public:
    ChildProgram(std::string program, std::vector<std::string> args);
    ~ChildProgram(); // kills and reaps a child still running
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    static ProgramResult run(const std::string& program, const std::vector<std::string>& args);

    void start();
    void kill(int signal);
    // The child's process id while it runs, else -1.
    pid_t pid() const { return m_pid; }
    ProgramResult wait();
    // The output so far (while it runs too).
    std::string outputSoFar() const;

private:
    std::string m_program;
    std::vector<std::string> m_args;
    std::string m_dir;
    pid_t m_pid = -1;
};

} // namespace testsupport
