#pragma once

// Runs a program the way a user's shell would, but without a shell: the arguments
// go to execv as they are, so no quoting can change them. Standard output and error
// are collected apart.
//
//   testsupport::ProgramResult r = testsupport::runProgram(VELORA_PROGRAM, {"run", "--day", "1"});
//   EXPECT_EQ(r.code, 0) << r.err;

#include <string>
#include <vector>

namespace testsupport {

struct ProgramResult {
    // The exit status; -1 when the program was killed by a signal.
    int code = -1;
    std::string out;
    std::string err;
};

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args);

} // namespace testsupport
