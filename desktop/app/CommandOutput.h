#pragma once

// The end every velora command shares: stdout's buffered lines reach the file or
// the pipe, or the run failed (a full disk, a closed pipe), said on stderr after
// the command's prefix ("velora history").
//
//   if (code == 0 && !outputWritten("velora history")) return 1;

#include <string>

bool outputWritten(const std::string& prefix);
