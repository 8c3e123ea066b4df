#pragma once

// Runs a program of the build as a user would, without a shell, and keeps what it
// wrote.
//
//   auto result = testsupport::runProgram(VELORA_PROGRAM, {"script", file, "--headless"});
//   EXPECT_EQ(result.code, 0) << result.err;

#include <string>
#include <vector>

namespace testsupport {

struct ProgramResult {
    int code = -1; // the exit code; -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args);

} // namespace testsupport
