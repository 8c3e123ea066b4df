/*
 * Flushes stdout and reports a failed flush, or an earlier failed write, whose cause errno may no
 * longer hold.
 */
#include "CommandOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool outputWritten(const std::string& prefix)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout))
        return true;
    std::fprintf(stderr, "%s: cannot write the output: %s\n", prefix.c_str(),
                 error ? std::strerror(error) : "write error");
    return false;
}
