/*
 * Formats printf-style messages into lines and passes them to one replaceable sink shared by the
 * whole process. A capture swaps in a sink of its own and puts the earlier one back when
 * destroyed, so nested captures must end in reverse order of creation.
 */
#include "stage/Log.h"

#include <cstdio>
#include <cstdlib>

namespace stage {

namespace {
void writeStderr(std::string_view line)
{
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
} // namespace

Log::Sink& Log::sink()
{
    // Being local, it is built on first use, so logging works even during static initialisation.
    static Sink current = writeStderr;
    return current;
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::resetSink() { sink() = writeStderr; }

void Log::write(std::string_view line)
{
    if (auto& s = sink())
        s(line);
}

void logv(const char* format, va_list args)
{
    char buffer[1024];
    va_list copy;
    // The first pass uses up its argument list; the copy leaves args intact for a second pass over
    // long text.
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0)
        return;
    // The count excludes the terminator: 1023 characters still fit, while 1024 take the heap path,
    // which adds one byte and trims it afterwards.
    if (static_cast<size_t>(n) < sizeof buffer) {
        Log::write(std::string_view(buffer, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    Log::write(big);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

Log::Capture::Capture() : m_previous(Log::sink())
{
    Log::setSink([this, prev = m_previous](std::string_view line) {
        // Stores a copy, since the view may point into logv's local buffer.
        m_lines.emplace_back(line);
        if (std::getenv("VELORA_LOG_ECHO") && prev)
            prev(line);
    });
}

Log::Capture::~Capture() { Log::setSink(m_previous); }

bool Log::Capture::contains(std::string_view fragment) const
{
    for (auto& line : m_lines)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace stage
